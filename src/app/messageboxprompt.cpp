/*
 * Shows a question as a modal box and returns the clicked button as a number, 1000 for the first
 * and 1001 for the second.
 */
#include "messageboxprompt.h"

#include <QMessageBox>
#include <QPushButton>

int MessageBoxPrompt::run(const QString& message, const QString& informative,
                          const QStringList& buttons) {
    QMessageBox box;
    box.setIcon(QMessageBox::Information);
    box.setWindowTitle(QStringLiteral("Tovani"));
    box.setText(message);
    box.setInformativeText(informative);
    QList<QAbstractButton*> added;
    for (int i = 0; i < buttons.size(); ++i) {
        // The last of several buttons rejects, so Escape picks it; a lone button accepts.
        const auto role = i == buttons.size() - 1 && buttons.size() > 1 ? QMessageBox::RejectRole
                                                                        : QMessageBox::AcceptRole;
        added << box.addButton(buttons.at(i), role);
    }
    if (!added.isEmpty())
        box.setDefaultButton(qobject_cast<QPushButton*>(added.first()));
    box.raise();
    box.activateWindow();
    box.exec();
    const int index = int(added.indexOf(box.clickedButton()));
    // No match among the added buttons counts as the last: 1001 with two.
    return index < 0 ? 1000 + int(added.size()) - 1 : 1000 + index;
}
