/*
 * Asks PermissionsService for a confirmation through a real message box and plays the user's part.
 * Each row of answers() first makes the request, then calls answerWith(), which only queues a
 * timer; the event loop run by QTRY_COMPARE lets the dialog appear and the timer fire. The timer's
 * code stores what the dialog shows in the seen… members before it answers, and the test compares
 * them once the completion has set `answered`. The fakes then tell whether access was requested.
 */
#include "diagnostics.h"
#include "fakes.h"
#include "jigglerprompt.h"
#include "permissionsservice.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The real confirmation dialog, answered by clicking its buttons once it is shown. It does not
// block: the answer arrives later, through the completion.
class TestJigglerPrompt : public QObject {
    Q_OBJECT

    // Once the dialog is up: checks it and clicks the button named `answer` (or presses Escape
    // when empty).
    void answerWith(const QString& answer) {
        // A zero timer fires only from the event loop, so answerWith() returns before anything is
        // clicked.
        QTimer::singleShot(0, this, [this, answer] {
            QMessageBox* box = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* candidate = qobject_cast<QMessageBox*>(w); candidate && w->isVisible())
                    box = candidate;
            if (!box) {
                // Queues another try and lets the event loop go on, so the dialog can be shown in
                // between. The tries have no limit of their own: the caller's QTRY_COMPARE ends
                // the wait.
                answerWith(answer); // not shown yet
                return;
            }
            seenText = box->text();
            seenInformative = box->informativeText();
            seenButtons.clear();
            // Left to right, as the user sees them.
            auto buttons = box->findChildren<QPushButton*>();
            // findChildren() follows the tree of objects, not the layout, and global coordinates
            // compare even between buttons with different parents.
            std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) {
                return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
            });
            for (QPushButton* b : buttons)
                seenButtons << b->text();
            // A dialog without a default button records an empty text, which fails the comparison
            // rather than dereferencing null.
            seenDefault = box->defaultButton() ? box->defaultButton()->text() : QString();
            if (answer.isEmpty()) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            for (QPushButton* b : buttons) {
                // The text must match exactly. A name that no button bears clicks nothing, and the
                // test fails when its wait runs out.
                if (b->text() == answer)
                    b->click();
            }
        });
    }

    QString seenText, seenInformative, seenDefault;
    QStringList seenButtons;

private slots:
    void initTestCase() {
        Diagnostics::setSinkForTesting([](const QString&) {});
    }

    void answers_data() {
        QTest::addColumn<QString>("click");
        QTest::addColumn<bool>("result");
        // Separate from `result`, since starting without moving goes on (true) yet must request
        // nothing.
        QTest::addColumn<bool>("requested");
        QTest::newRow("grant access") << "Grant Access…" << true << true;
        QTest::newRow("start without moving") << "Start Without Moving" << true << false;
        QTest::newRow("cancel") << "Cancel" << false << false;
        QTest::newRow("escape") << "" << false << false;
    }
    void answers() {
        QFETCH(QString, click);
        QFETCH(bool, result);
        QFETCH(bool, requested);
        FakeClock clock;
        FakeInputAccess access;
        MessageBoxPrompt prompt;
        PermissionsService service(access, prompt, clock);

        // Empty means no answer yet, which a plain bool could not tell from the false that Cancel
        // gives.
        std::optional<bool> answered;
        service.confirmJigglerWithoutAccess([&](bool goOn) { answered = goOn; });
        QVERIFY(!answered);
        answerWith(click);
        QTRY_COMPARE(answered, std::optional(result));
        QCOMPARE(seenText, PermissionsService::confirmMessage);
        QCOMPARE(seenInformative, PermissionsService::confirmInformative);
        QCOMPARE(seenButtons, PermissionsService::confirmButtons);
        QCOMPARE(seenDefault, PermissionsService::confirmButtons.first());
        QCOMPARE(access.requests, requested ? 1 : 0);
        QCOMPARE(access.settingsOpened, requested ? 1 : 0);
        QCOMPARE(service.isPolling(), requested);
    }
};

QTEST_MAIN(TestJigglerPrompt)
#include "tst_jigglerprompt.moc"
