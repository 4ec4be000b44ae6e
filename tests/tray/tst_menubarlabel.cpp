// What the tray shows for the session: symbol, countdown and texts, and that each is announced
// only when it really changes.
#include "enginefixture.h"
#include "enumtext.h"
#include "menubarlabel.h"
#include "sessionstatus.h"

#include <QSignalSpy>
#include <QTest>

// Runs a session through EngineFixture and reads back what MenuBarLabel makes of it and of the
// settings. One data-driven test compares the finished strings for a mode, a session state and the
// countdown option; the other counts signals over a run of ticks. Both grant the permission and
// choose the mode before building the label, then start the session and move time with tickAfter
// instead of waiting.
class TestMenuBarLabel : public QObject {
    Q_OBJECT

private slots:
    void followsTheSession_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("session"); // none, active, paused
        QTest::addColumn<bool>("countdownOption");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("countdown");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("no session, option on") << "jiggler"
                                               << "none" << true << "cup.and.saucer"
                                               << ""
                                               << "Tovani, Inactive";
        // Three seconds gone from 0:30 leave 0:27. The test sets no interval, so the row also
        // rests on the one the fixture's settings begin with.
        QTest::newRow("jiggler, option on") << "jiggler"
                                            << "active" << true << "cup.and.saucer.fill"
                                            << "0:27"
                                            << "Tovani, Active · 0:27";
        QTest::newRow("jiggler, option off") << "jiggler"
                                             << "active" << false << "cup.and.saucer.fill"
                                             << ""
                                             << "Tovani, Active";
        QTest::newRow("keepAwake has no countdown") << "keepAwake"
                                                    << "active" << true << "cup.and.saucer.fill"
                                                    << ""
                                                    << "Tovani, Active";
        // The same three seconds pass here, yet the label still reads the full 2:00.
        QTest::newRow("smart before engaging") << "smart"
                                               << "active" << true << "cup.and.saucer.fill"
                                               << "2:00"
                                               << "Tovani, Active · 2:00";
        // The option is on, but a paused session shows no time, so the tooltip loses its suffix
        // too.
        QTest::newRow("paused jiggler") << "jiggler"
                                        << "paused" << true << "pause.circle"
                                        << ""
                                        << "Tovani, Paused";
    }
    void followsTheSession() {
        QFETCH(QString, mode);
        QFETCH(QString, session);
        QFETCH(bool, countdownOption);
        EngineFixture f;
        f.access.preflight = true;
        f.permissions->refresh();
        // The result is dereferenced unchecked, so the mode column may hold only raw names that
        // fromRaw knows.
        f.settings->setMode(*EnumText::fromRaw<OperatingMode::Value>(mode));
        f.settings->setShowMenuBarCountdown(countdownOption);
        // Built before the session starts: a label that took its values once, at construction,
        // would fail the active rows.
        MenuBarLabel label(*f.engine, *f.settings);
        if (session != QLatin1String("none")) {
            f.engine->start(Session::StartTrigger::manual);
            f.tickAfter(3);
        }
        if (session == QLatin1String("paused"))
            f.engine->togglePause();
        QTEST(label.symbol(), "symbol");
        QTEST(label.countdown(), "countdown");
        QTEST(label.toolTip(), "toolTip");
        // Unlike the tooltip, this text leaves the countdown out even in the rows that show one.
        QCOMPARE(label.accessibleText(),
                 QStringLiteral("Tovani, ") + SessionStatus::stateLabel(f.engine->state()));
    }

    // The tray host hears of the label once a second while it counts, and not at all while
    // nothing it shows changes.
    void announcesOnlyRealChanges() {
        EngineFixture f;
        f.access.preflight = true;
        f.permissions->refresh();
        f.settings->setMode(OperatingMode::keepAwake);
        MenuBarLabel label(*f.engine, *f.settings);
        // Both spies are in place before the start, so that the change it causes is counted.
        QSignalSpy symbols(&label, &MenuBarLabel::symbolChanged);
        QSignalSpy texts(&label, &MenuBarLabel::textChanged);

        f.engine->start(Session::StartTrigger::manual);
        QCOMPARE(symbols.size(), 1);
        QCOMPARE(texts.size(), 1);
        for (int i = 0; i < 5; ++i)
            f.tickAfter(1);
        f.settings->setShowMenuBarCountdown(true); // nothing to count in this mode
        f.tickAfter(1);
        // Six ticks and a switched option later, both counts still stand at the one from the
        // start.
        QCOMPARE(symbols.size(), 1);
        QCOMPARE(texts.size(), 1);

        f.settings->setMode(OperatingMode::jiggler);
        f.tickAfter(1);
        // The baseline is taken after the mode switch and one tick, because the switch may
        // announce texts of its own.
        const qsizetype before = texts.size();
        for (int i = 0; i < 3; ++i)
            f.tickAfter(1);
        QCOMPARE(texts.size(), before + 3);
        f.settings->setShowMenuBarCountdown(false);
        QCOMPARE(label.countdown(), QString());
        // Counted only now, so that the emptying of the countdown is not taken for a tick.
        const qsizetype off = texts.size();
        for (int i = 0; i < 3; ++i)
            f.tickAfter(1);
        QCOMPARE(texts.size(), off);
        // One symbol change in the whole run: the session stayed active through the mode switch
        // and both option changes.
        QCOMPARE(symbols.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestMenuBarLabel)
#include "tst_menubarlabel.moc"
