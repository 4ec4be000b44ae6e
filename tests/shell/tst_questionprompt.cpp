// A question asked in a window of the program: what the window shows, and the answer given back
// once, whichever way the window goes.
#include "diagnostics.h"
#include "fakes.h"
#include "permissionsservice.h"
#include "questionprompt.h"
#include "settingsrouter.h"
#include "taskbarpresence.h"
#include "windowmanager.h"
#include "windowplacementstore.h"

#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {
// Makes a plain window for whichever kind is asked for. The factory owns the windows and hands out
// bare pointers, so they are valid only as long as the factory lives.
class QuestionFactory final : public WindowFactory {
public:
    QWindow* createWindow(WindowKind) override {
        auto& w = windows.emplace_back(std::make_unique<QWindow>());
        w->resize(440, 180);
        return w.get();
    }
    std::vector<std::unique_ptr<QWindow>> windows;
};

const QStringList buttons{QStringLiteral("Grant Access…"), QStringLiteral("Start Without Moving"),
                          QStringLiteral("Cancel")};

// The order of the members matters: the window manager is given the router, presence and
// placements declared above it, and the prompt is given the manager. Destruction runs the other
// way, so the prompt goes before the windows it uses.
struct Fixture {
    QTemporaryDir state;
    SettingsRouter router;
    NoTaskbarPresence presence;
    WindowPlacementStore placements{state.filePath(QStringLiteral("windows.conf"))};
    bool withModule = true;
    // The flag is read when the manager calls this function, not when the fixture is built, so a
    // test can still clear it before its first question.
    WindowManager windows{router,
                          [this]() -> std::unique_ptr<WindowFactory> {
                              if (!withModule)
                                  return {};
                              return std::make_unique<QuestionFactory>();
                          },
                          presence, placements};
    QuestionPrompt prompt{windows};
    QList<int> answers;

    void ask() {
        // Answers are appended to a list instead of stored in one variable, so that a callback run
        // twice shows up as an extra entry.
        prompt.ask(QStringLiteral("Allow Tovani to move the pointer"), QStringLiteral("Why."),
                   buttons, [this](int answer) { answers << answer; });
    }
    QWindow* window() const { return windows.window(WindowKind::question); }
};
} // namespace

class TestQuestionPrompt : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Log lines are collected for the whole run, and a test that compares them has to empty
        // the list first.
        Diagnostics::setSinkForTesting([this](const QString& line) { m_log << line; });
    }

    void answers_data() {
        QTest::addColumn<int>("clicked");
        QTest::addColumn<int>("answer");
        // An answer is 1000 plus the index of the button, so the second button gives 1001.
        QTest::newRow("first") << 0 << 1000;
        QTest::newRow("second") << 1 << 1001;
        QTest::newRow("last") << 2 << 1002;
        // There is no button 7. An index outside the list counts as the last button, which is
        // Cancel here, so the asker still gets an answer.
        QTest::newRow("none of them") << 7 << 1002;
    }
    void answers() {
        QFETCH(int, clicked);
        Fixture f;
        f.ask();
        QVERIFY(f.prompt.isAsking());
        QVERIFY(f.window() && f.window()->isVisible());
        QCOMPARE(f.prompt.message(), QStringLiteral("Allow Tovani to move the pointer"));
        QCOMPARE(f.prompt.buttons(), buttons);
        QVERIFY(f.answers.isEmpty()); // asking never waits

        f.prompt.answer(clicked);
        QTEST(f.answers.value(0), "answer");
        QCOMPARE(f.answers.size(), 1);
        QVERIFY(!f.window()->isVisible());
        QVERIFY(!f.prompt.isAsking());
        // The first answer used up the callback. A second one must be ignored and not reach the
        // asker again.
        f.prompt.answer(0); // nothing is asked any more
        QCOMPARE(f.answers.size(), 1);
    }

    void closingTheWindowCancels() {
        Fixture f;
        f.ask();
        // Closing the window from outside the prompt must end the question just as the last button
        // would.
        f.window()->close();
        QCOMPARE(f.answers, QList<int>{1002});
        // The window is kept and asks again.
        f.ask();
        QVERIFY(f.window()->isVisible());
        f.prompt.answer(1);
        QCOMPARE(f.answers, (QList<int>{1002, 1001}));
    }

    void aNewQuestionCancelsTheOpenOne() {
        Fixture f;
        f.ask();
        // Only one question can be open. The first is answered with 1002 before the second takes
        // over the window, and cancelling it must not hide the window from the new question.
        f.ask();
        QCOMPARE(f.answers, QList<int>{1002});
        QVERIFY(f.window()->isVisible());
        f.prompt.answer(0);
        QCOMPARE(f.answers, (QList<int>{1002, 1000}));
    }

    void withoutAWindowTheQuestionIsCancelledAndLogged() {
        m_log.clear();
        Fixture f;
        f.withModule = false;
        f.ask();
        // The callback runs even when no window can be made; otherwise whoever asked would wait
        // for an answer that cannot come.
        QCOMPARE(f.answers, QList<int>{1002});
        QCOMPARE(m_log, QStringList{"question: no window to ask \"Allow Tovani to move the "
                                    "pointer\""});
    }

    // The pointer-access confirmation of the permission tracker, asked in the window: the
    // texts and buttons it shows, and what each answer makes of the session start.
    void pointerQuestion_data() {
        QTest::addColumn<int>("clicked");
        QTest::addColumn<bool>("goOn");
        QTest::addColumn<bool>("requested");
        QTest::newRow("grant access") << 0 << true << true;
        QTest::newRow("start without moving") << 1 << true << false;
        QTest::newRow("cancel") << 2 << false << false;
        // The value -1 is no button index here; it tells the test to close the window instead of
        // answering.
        QTest::newRow("window closed") << -1 << false << false;
    }
    void pointerQuestion() {
        QFETCH(int, clicked);
        FakeClock clock;
        FakeInputAccess access;
        Fixture f;
        PermissionsService service(access, f.prompt, clock);

        // The optional separates not answered yet from answered with false, which a plain bool
        // could not do.
        std::optional<bool> answered;
        service.confirmJigglerWithoutAccess([&](bool goOn) { answered = goOn; });
        QVERIFY(!answered);
        QVERIFY(f.window() && f.window()->isVisible());
        // The expected texts come from the service itself, so this checks that they reach the
        // window unchanged, not how they are worded.
        const auto question = PermissionsService::confirmation();
        QCOMPARE(f.prompt.message(), question.message);
        QCOMPARE(f.prompt.informative(), question.informative);
        QCOMPARE(f.prompt.buttons(), question.buttons);
        if (clicked < 0)
            f.window()->close();
        else
            f.prompt.answer(clicked);
        QVERIFY(answered);
        QTEST(*answered, "goOn");
        QFETCH(bool, requested);
        // Only granting asks for access, opens the system settings and starts polling for the
        // result. Starting without moving goes on with the session but does none of this, and
        // cancelling does neither.
        QCOMPARE(access.requests, requested ? 1 : 0);
        QCOMPARE(access.settingsOpened, requested ? 1 : 0);
        QCOMPARE(service.isPolling(), requested);
    }

private:
    QStringList m_log;
};

// Real QWindow objects are shown, which needs a GUI application and not just the core one.
QTEST_MAIN(TestQuestionPrompt)
#include "tst_questionprompt.moc"
