#include "jigglerprompt.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

int MessageBoxPrompt::run(const QString& message, const QString& informative,
                          const QStringList& buttons) {
    QMessageBox box;
    box.setIcon(QMessageBox::Information);
    box.setWindowTitle(QStringLiteral("Tovani"));
    box.setText(message);
    box.setInformativeText(informative);
    QList<QPushButton*> added;
    // One role for all, so that the desktop's button order does not reshuffle them.
    for (const QString& text : buttons)
        added << box.addButton(text, QMessageBox::ActionRole);
    if (!added.isEmpty()) {
        box.setDefaultButton(added.first());
        box.setEscapeButton(added.last());
    }
    // The app lives in the tray: bring the question to the front once it is shown.
    QTimer::singleShot(0, &box, [&box] {
        box.raise();
        box.activateWindow();
    });
    box.exec();
    const int index = int(added.indexOf(qobject_cast<QPushButton*>(box.clickedButton())));
    return index >= 0 ? 1000 + index : 1000 + int(added.size()) - 1;
}
