#include "jigglerprompt.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

void MessageBoxPrompt::ask(const QString& message, const QString& informative,
                           const QStringList& buttons, std::function<void(int)> answered) {
    auto* box = new QMessageBox;
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::Information);
    box->setWindowTitle(QStringLiteral("Tovani"));
    box->setText(message);
    box->setInformativeText(informative);
    QList<QPushButton*> added;
    // One role for all, so that the desktop's button order does not reshuffle them.
    for (const QString& text : buttons)
        added << box->addButton(text, QMessageBox::ActionRole);
    if (!added.isEmpty()) {
        box->setDefaultButton(added.first());
        box->setEscapeButton(added.last());
    }
    QObject::connect(
        box, &QMessageBox::finished, box, [box, added, answered = std::move(answered)] {
            const int index = int(added.indexOf(qobject_cast<QPushButton*>(box->clickedButton())));
            answered(index >= 0 ? 1000 + index : 1000 + int(added.size()) - 1);
        });
    box->open();
    // The app lives in the tray: bring the question to the front once it is shown.
    QTimer::singleShot(0, box, [box] {
        box->raise();
        box->activateWindow();
    });
}
