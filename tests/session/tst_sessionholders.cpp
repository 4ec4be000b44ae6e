// Automatic sessions and what holds them, over the real engine: scripts of user starts and stops,
// holders beginning and ending, the schedule's window, pauses and the battery, each step checked
// against the state it must leave.
#include "enginefixture.h"

#include <QTest>

using Holder = SessionHolders::Holder;
using Kind = SessionHolders::Kind;

namespace {

// A script's world: holders by letter (S is the schedule's window), and the steps' vocabulary.
struct Script {
    EngineFixture f;
    // Ids of the holders now running, by letter. A letter that ends and begins again gets a new
    // id, which is what lets the engine treat it as a new holder.
    QHash<QChar, SessionHolders::Id> begun;

    Script() {
        f.settings->setMode(OperatingMode::keepAwake);
        // Needed for "battery" and "mains" to pause and resume; with the option off they would
        // only change the reading.
        f.settings->setPauseOnBattery(true);
        // One hour is the limit of automatic sessions only, and it is what the "hour" step runs
        // out.
        f.automatic.length = 3600.0;
    }

    // A step: "A+"/"A-" holder A begins or ends; "t" the user's toggle (start or stop); "L" the
    // start at launch; "lock", "unlock", "sleep", "wake"; "battery", "mains" (paused on
    // battery); "low" (15 % with the low-battery stop at 20 %); "hour" an hour of awake time.
    bool run(const QString& step) {
        // Only holder steps have two characters, the second a plus or minus. The other steps have
        // one character or at least three, so they cannot be caught here.
        if (step.size() == 2 && (step[1] == QLatin1Char('+') || step[1] == QLatin1Char('-'))) {
            const QChar name = step[0];
            if (step[1] == QLatin1Char('+')) {
                // The schedule's holder carries no name. The others are processes named after
                // their letter, in quotation marks.
                const Holder holder =
                    name == QLatin1Char('S')
                        ? Holder{Kind::schedule, {}, std::nullopt}
                        : Holder{Kind::process, QStringLiteral("“%1”").arg(name), std::nullopt};
                begun.insert(name, f.holders->begin(holder));
            } else {
                // take also removes the letter, so the table keeps only holders that are still
                // running.
                f.holders->end(begun.take(name));
            }
        } else if (step == QLatin1String("t")) {
            f.engine->toggle(Session::StartTrigger::manual);
        } else if (step == QLatin1String("L")) {
            f.engine->start(Session::StartTrigger::launch);
        } else if (step == QLatin1String("lock")) {
            f.system->handleLock();
        } else if (step == QLatin1String("unlock")) {
            f.system->handleUnlock();
        } else if (step == QLatin1String("sleep")) {
            f.system->handleWillSleep();
        } else if (step == QLatin1String("wake")) {
            f.system->handleDidWake();
        } else if (step == QLatin1String("battery")) {
            f.setBattery(80, true);
        } else if (step == QLatin1String("mains")) {
            f.setBattery(80, false);
        } else if (step == QLatin1String("low")) {
            // The option stays on for the rest of the script. A later "mains" brings the level to
            // 80%, so starts after it are not refused.
            f.settings->setStopOnLowBattery(true);
            f.settings->setLowBatteryThreshold(20);
            f.setBattery(15, true);
        } else if (step == QLatin1String("hour")) {
            // Runs 3601 ticks, one second past the hour, so the limit is surely reached and not
            // just touched.
            for (int second = 0; second <= 3600; ++second)
                f.tickAfter(1);
        } else {
            // An unknown step makes the script fail with the step's name, so a misspelt one cannot
            // pass as a step without effect.
            return false;
        }
        // Lets changes still queued take effect before the state is read; otherwise symbol could
        // report the state before the step.
        EngineFixture::settle();
        return true;
    }

    // "-" no session; "U", "L", "A": active, for the user, the launch, holders; lower case when
    // paused.
    QString symbol() const {
        const auto state = f.engine->state();
        if (state.isInactive())
            return QStringLiteral("-");
        QString s;
        switch (f.engine->origin()) {
        case Session::Origin::user:
            s = QStringLiteral("U");
            break;
        case Session::Origin::launch:
            s = QStringLiteral("L");
            break;
        case Session::Origin::automatic:
            s = QStringLiteral("A");
            break;
        }
        // The origin is kept through a pause, so a paused automatic session gives "a" and a
        // resumed one "A" again.
        return state.isPaused() ? s.toLower() : s;
    }
};
} // namespace

class TestSessionHolders : public QObject {
    Q_OBJECT

private slots:
    void scripts_data() {
        QTest::addColumn<QString>("steps");
        // One symbol for each step, separated by spaces. A row whose two lists differ in length
        // fails before its first step.
        QTest::addColumn<QString>("states"); // after each step
        // The titles of all notifications of the script, in order. This tells a session that went
        // on from one that stopped and started again between two steps.
        QTest::addColumn<QStringList>("titles");

        const QString on = QStringLiteral("Tovani is on");
        const QString ended = QStringLiteral("Session ended");
        const QString scheduleEnded = QStringLiteral("Scheduled session ended");
        QTest::newRow("one holder") << "A+ A-"
                                    << "A -" << QStringList{on, ended};
        QTest::newRow("two holders, the first ends first") << "A+ B+ A- B-"
                                                           << "A A A -" << QStringList{on, ended};
        QTest::newRow("two holders, the last ends first") << "A+ B+ B- A-"
                                                          << "A A A -" << QStringList{on, ended};
        QTest::newRow("a holder ending never stops the user's session")
            << "t A+ A-"
            << "U U U" << QStringList{on};
        QTest::newRow("nor the launch's") << "L A+ A-"
                                          << "L L L" << QStringList{on};
        QTest::newRow("the user's stop wins over a holder still running")
            << "A+ t"
            << "A -" << QStringList{on};
        // B is still running when A ends, yet the session stays stopped: the user's stop covers
        // all holders of that moment, not only the first.
        QTest::newRow("nor is it undone when another of that moment ends")
            << "A+ B+ t A-"
            << "A A - -" << QStringList{on};
        // The second "B+" is a new holder with a new id, so the stop no longer covers it and a
        // second session is announced.
        QTest::newRow("a holder that ended and began anew starts again")
            << "A+ B+ t B- B+"
            << "A A - - A" << QStringList{on, on};
        QTest::newRow("a holder new since the stop starts one")
            << "A+ t C+ C-"
            << "A - A -" << QStringList{on, on, ended};
        QTest::newRow("the user's start after a stop is the user's")
            << "A+ t t A-"
            << "A - U U" << QStringList{on, on};
        // B finds a user session already running. It neither announces one nor takes over the
        // origin, and its end stops nothing.
        QTest::newRow("a holder joins the user's session, which stays the user's")
            << "A+ t t B+ B-"
            << "A - U U U" << QStringList{on, on};
        QTest::newRow("the schedule's window") << "S+ S-"
                                               << "A -" << QStringList{on, scheduleEnded};
        // The holder that ends last decides the closing title. Here it is the process, so the text
        // is the general one; in the next row the window closes last and the schedule's text is
        // used.
        QTest::newRow("the schedule's window and a process: the process ends last")
            << "S+ A+ S- A-"
            << "A A A -" << QStringList{on, ended};
        QTest::newRow("a process and the schedule's window: the window closes last")
            << "A+ S+ A- S-"
            << "A A A -" << QStringList{on, scheduleEnded};
        // The end of the last holder also ends a session that is paused, without waiting for the
        // unlock.
        QTest::newRow("paused while locked, ended while paused")
            << "A+ lock A-"
            << "A a -" << QStringList{on, ended};
        QTest::newRow("paused while locked, resumed") << "A+ lock unlock A-"
                                                      << "A a A -" << QStringList{on, ended};
        QTest::newRow("asleep and awake again") << "A+ sleep wake A-"
                                                << "A a A -" << QStringList{on, ended};
        QTest::newRow("on battery: begins paused, resumes on mains")
            << "battery A+ mains A-"
            << "- a A -" << QStringList{on, ended};
        QTest::newRow("the user's paused session is the user's") << "t lock A+ unlock A-"
                                                                 << "U u u U U" << QStringList{on};
        // The refusal counts for A as long as it lasts, so going back to mains does not start a
        // session. Once A ends and begins anew, it does.
        QTest::newRow("a start the battery refused is not tried again by that holder")
            << "low A+ mains A- A+"
            << "- - - - A" << QStringList{"Tovani didn't start", on};
        // A and B were running when the hour ran out, so neither brings the session back. C began
        // afterwards and does.
        QTest::newRow("its length ran out: not started again by the holders of then")
            << "A+ B+ hour B- C+"
            << "A A - - A" << QStringList{on, "Session complete", on};
    }

    void scripts() {
        QFETCH(QString, steps);
        QFETCH(QString, states);
        QFETCH(QStringList, titles);
        Script script;
        const QStringList stepList = steps.split(QLatin1Char(' '));
        const QStringList expected = states.split(QLatin1Char(' '));
        // Must come before the loop, which reads expected at each step's index.
        QCOMPARE(stepList.size(), expected.size());
        for (qsizetype i = 0; i < stepList.size(); ++i) {
            QVERIFY2(script.run(stepList[i]), qPrintable(stepList[i]));
            QVERIFY2(script.symbol() == expected[i],
                     qPrintable(QStringLiteral("after step %1 (%2): %3, not %4")
                                    .arg(i + 1)
                                    .arg(stepList[i], script.symbol(), expected[i])));
        }
        // Compared only at the end, so a surplus or missing notification from any step shows up
        // here.
        QCOMPARE(script.f.titles(), titles);
        // Nothing is held once no session runs.
        if (script.f.engine->state().isInactive())
            QVERIFY(!script.f.engine->power().holdsAny());
    }

    // An automatic session runs in the mode and length chosen for automatic sessions, and its
    // start notification names what holds it; the schedule's runs as every session does.
    void automaticSessionsRunAsChosen() {
        EngineFixture f;
        f.settings->setMode(OperatingMode::keepAwake);
        f.settings->setSessionPreset(SessionPreset::hour1);
        // Mode and length both differ from the user's Keep Awake and one hour, so the checks can
        // tell which pair was used.
        f.automatic = {OperatingMode::displayAwake, 7200.0};
        // The session starts within begin, so the mode and limit can be read without settling
        // first.
        const auto id =
            f.holders->begin({Kind::command, QStringLiteral("“make -j8”"), std::nullopt});
        QCOMPARE(f.engine->mode(), OperatingMode::displayAwake);
        QCOMPARE(f.engine->sessionLimit(), std::optional(7200.0));
        QCOMPARE(f.notifier.posted.last().body,
                 QStringLiteral("Display Awake while “make -j8” runs, for 2 hr at most."));
        QCOMPARE(f.holders->heldWhile(), QStringLiteral("while “make -j8” runs"));
        const auto other = f.holders->begin({Kind::app, QStringLiteral("Firefox"), std::nullopt});
        // Only the first holder is named; the others are counted.
        QCOMPARE(f.holders->heldWhile(), QStringLiteral("while “make -j8” runs and 1 more"));
        // The user picks a mode: the session follows it.
        f.settings->setMode(OperatingMode::smart);
        EngineFixture::settle();
        QCOMPARE(f.engine->mode(), OperatingMode::smart);
        // Ending the named holder leaves the other, which still holds the session until it ends
        // too.
        f.holders->end(id);
        f.holders->end(other);
        QVERIFY(f.engine->state().isInactive());
        QCOMPARE(f.holders->heldWhile(), QString());

        // With no mode of its own an automatic session takes the user's, now Smart Mode. With no
        // length it has no limit at all: it does not fall back to the one hour preset.
        f.automatic = {std::nullopt, std::nullopt};
        f.holders->begin({Kind::app, QStringLiteral("Firefox"), std::nullopt});
        QCOMPARE(f.engine->mode(), OperatingMode::smart);
        QCOMPARE(f.engine->sessionLimit(), std::nullopt);
        QCOMPARE(f.notifier.posted.last().body, QStringLiteral("Smart Mode while Firefox runs."));
        // The user stops the session while the app is still running. The window that opens next is
        // a new holder and so may start another.
        f.engine->toggle(Session::StartTrigger::manual);

        const auto window = f.holders->begin({Kind::schedule, {}, std::nullopt});
        // The schedule's session takes the user's preset, 3600 s, although automatic sessions now
        // have no limit.
        QCOMPARE(f.engine->sessionLimit(), std::optional(3600.0));
        QCOMPARE(f.notifier.posted.last().body, QStringLiteral("Smart Mode for 1 hr."));
        // Only the window is named. The app held the session the user stopped, and it is not
        // counted in this one.
        QCOMPARE(f.holders->heldWhile(), QStringLiteral("while your schedule's window is open"));
        f.holders->end(window);
    }
};

QTEST_GUILESS_MAIN(TestSessionHolders)
#include "tst_sessionholders.moc"
