/*
 * Checks the tray icon against a running engine: symbol names resolve to icons, and the symbol,
 * tooltip and menu follow the session. Menu actions are triggered as a click would, run the
 * handlers that the test puts on AppCommands, and those change the engine; the tray is then asked
 * again for its symbol and tooltip. Each test that builds a tray has its own EngineFixture, so no
 * session state passes between tests. The fixture and the commands are declared before the tray,
 * so the tray is destroyed first.
 */
#include "appcommands.h"
#include "enginefixture.h"
#include "symbolicons.h"
#include "trayicon.h"

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

class TestTrayIcon : public QObject {
    Q_OBJECT

private slots:
    // The symbol doubles as the row name, so a failure names the symbol. The list is written out
    // by hand: a symbol used elsewhere is covered only once it is added here.
    void everySymbolHasAnIcon_data() {
        QTest::addColumn<QString>("symbol");
        for (const char* s : {"cup.and.saucer",
                              "cup.and.saucer.fill",
                              "pause.circle",
                              "play.fill",
                              "stop.fill",
                              "pause.fill",
                              "cursorarrow.motionlines",
                              "powersleep",
                              "display",
                              "sparkles",
                              "gearshape",
                              "battery.75",
                              "command",
                              "calendar.badge.clock",
                              "hand.raised",
                              "info.circle",
                              "macwindow",
                              "arrow.triangle.2.circlepath",
                              "power",
                              "clock.arrow.circlepath",
                              "stopwatch",
                              "hourglass",
                              "slider.horizontal.3",
                              "timer",
                              "hand.raised.fill",
                              "xmark.circle.fill",
                              "plus",
                              "trash",
                              "checkmark.circle.fill",
                              "exclamationmark.circle.fill",
                              "chart.bar.xaxis",
                              "person.crop.circle.badge.xmark",
                              "eye.slash"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }
    void everySymbolHasAnIcon() {
        QFETCH(QString, symbol);
        QVERIFY(!SymbolIcons::icon(symbol, Qt::black).isNull());
        QVERIFY(SymbolIcons::icon(QStringLiteral("no.such.symbol"), Qt::black).isNull());
    }

    void iconFollowsTheState() {
        EngineFixture f;
        f.settings->setMode(OperatingMode::keepAwake);
        AppCommands commands;
        int quits = 0;
        commands.setHandler(AppCommands::startStop,
                            [&] { f.engine->toggle(Session::StartTrigger::manual); });
        commands.setHandler(AppCommands::pauseResume, [&] { f.engine->togglePause(); });
        // Quitting is only counted, so the test process survives the trigger at the end.
        commands.setHandler(AppCommands::quit, [&] { ++quits; });
        TrayIcon tray(*f.engine, *f.settings, commands);
        QCOMPARE(tray.currentSymbol(), QStringLiteral("cup.and.saucer"));
        QCOMPARE(tray.icon().toolTip(), QStringLiteral("Tovani, Inactive"));

        const QList<QAction*> actions = tray.icon().contextMenu()->actions();
        QStringList titles;
        for (QAction* a : actions) {
            if (!a->isSeparator())
                titles << a->text();
        }
        QCOMPARE(titles, (QStringList{"Settings…", "Show Tovani", "Start / Stop", "Pause / Resume",
                                      "Quit Tovani"}));
        // Finds an entry by its exact text, or gives null. The calls below use the result
        // unchecked, which relies on the title comparison above having returned from the test on
        // any difference.
        const auto action = [&](const QString& title) {
            for (QAction* a : actions) {
                if (a->text() == title)
                    return a;
            }
            return static_cast<QAction*>(nullptr);
        };
        QCOMPARE(action("Start / Stop")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));

        action("Start / Stop")->trigger();
        QVERIFY(f.engine->state().isActive());
        QCOMPARE(tray.currentSymbol(), QStringLiteral("cup.and.saucer.fill"));
        action("Pause / Resume")->trigger();
        QCOMPARE(tray.currentSymbol(), QStringLiteral("pause.circle"));
        QCOMPARE(tray.icon().toolTip(), QStringLiteral("Tovani, Paused"));
        // Triggered while paused, Start / Stop ends the session; it does not resume it.
        action("Start / Stop")->trigger();
        QVERIFY(f.engine->state().isInactive());
        QCOMPARE(tray.currentSymbol(), QStringLiteral("cup.and.saucer"));

        action("Quit Tovani")->trigger();
        QCOMPARE(quits, 1);
    }

    void toolTipShowsTheCountdownWhenAskedTo() {
        EngineFixture f;
        f.access.preflight = true;
        f.permissions->refresh();
        AppCommands commands;
        TrayIcon tray(*f.engine, *f.settings, commands);
        f.engine->start(Session::StartTrigger::manual);
        // Three ticked off leave 0:27 and one more leaves 0:26, so this countdown starts from 30.
        f.tickAfter(3);
        QCOMPARE(tray.icon().toolTip(), QStringLiteral("Tovani, Active"));
        // No tick comes between the setting and the check, so the tooltip must not wait for the
        // next one.
        f.settings->setShowMenuBarCountdown(true);
        QCOMPARE(tray.icon().toolTip(), QStringLiteral("Tovani, Active · 0:27"));
        f.tickAfter(1);
        QCOMPARE(tray.icon().toolTip(), QStringLiteral("Tovani, Active · 0:26"));
    }
};

// The tray's menu is a widget and its icons are pixmaps, so a GUI application object is needed
// here.
QTEST_MAIN(TestTrayIcon)
#include "tst_trayicon.moc"
