// The window manager over windows of the offscreen platform and a factory that counts.
#include "settingsrouter.h"
#include "taskbarpresence.h"
#include "tempstore.h"
#include "windowmanager.h"
#include "windowplacementstore.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {
// Notes each kind in the order it is made, so a test can tell a window shown again from one made
// again. The list belongs to one factory: after a release and a new load it starts empty.
class CountingFactory final : public WindowFactory {
public:
    QList<WindowKind> made;
    QWindow* createWindow(WindowKind kind) override {
        made.append(kind);
        auto& w = windows.emplace_back(std::make_unique<QWindow>());
        w->resize(kind == WindowKind::main ? QSize(420, 700) : QSize(600, 500));
        return w.get();
    }
    // Held by pointer, so the windows keep their addresses when the vector grows.
    std::vector<std::unique_ptr<QWindow>> windows;
};

// Keeps whether the window was visible at the moment of the call. Asked later, the window would
// give its present state, and the order of telling and showing would be lost.
class RecordingPresence final : public TaskbarPresence {
public:
    struct Call {
        QWindow* window;
        bool skip;
        bool visible;
    };
    QList<Call> calls;
    void setSkipTaskbar(QWindow& window, bool skip) override {
        calls.append({&window, skip, window.isVisible()});
    }
};

// The manager comes last because its initializer calls make(), which uses the members above. It is
// also destroyed first, while the router, presence and placements still exist.
struct Fixture {
    QTemporaryDir state;
    SettingsRouter router;
    RecordingPresence presence;
    WindowPlacementStore placements{state.filePath(QStringLiteral("windows.conf"))};
    // Owned by the manager, this is just a way to look inside. It is null until the first load and
    // must not be used between a release and the next load.
    CountingFactory* factory = nullptr;
    int loads = 0;
    std::unique_ptr<WindowManager> windows = make(true);

    // Builds a manager whose loader reports back to this fixture. With withModule false the loader
    // returns null, as if the windows' module could not be loaded.
    std::unique_ptr<WindowManager> make(bool withModule) {
        return std::make_unique<WindowManager>(
            router,
            [this, withModule]() -> std::unique_ptr<WindowFactory> {
                // Counted before the outcome is known, so failed loads show up too.
                ++loads;
                if (!withModule)
                    return {};
                auto f = std::make_unique<CountingFactory>();
                // The pointer is taken before the ownership moves to the manager.
                factory = f.get();
                return f;
            },
            presence, placements);
    }
    QWindow* main() const { return windows->window(WindowKind::main); }
    QWindow* settings() const { return windows->window(WindowKind::settings); }
};

QRect available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}
} // namespace

class TestWindowManager : public QObject {
    Q_OBJECT

private slots:
    void windowsAreMadeOnFirstRequestAndKept() {
        Fixture f;
        // Making the manager loads nothing; the first show does.
        QCOMPARE(f.loads, 0);
        QVERIFY(!f.main());
        f.windows->showMain();
        QCOMPARE(f.loads, 1);
        QWindow* first = f.main();
        QVERIFY(first && first->isVisible());
        QTRY_COMPARE(QGuiApplication::focusWindow(), first);

        // Closing only hides; the next show brings back the very same window.
        first->close();
        QVERIFY(!first->isVisible());
        f.windows->showMain();
        QCOMPARE(f.main(), first);
        QVERIFY(first->isVisible());
        f.windows->showSettings();
        f.windows->showMain();
        // Four shows, two windows made: main and settings once each.
        QCOMPARE(f.factory->made, (QList<WindowKind>{WindowKind::main, WindowKind::settings}));
        QCOMPARE(f.loads, 1);
    }

    // A while after the last window closed, every window goes with the factory, and the next
    // request makes them anew; while any window is on screen, a popup too, all of them stay.
    void windowsAreReleasedOnceNoneIsLeftOnScreen() {
        Fixture f;
        // With no delay a release would come as soon as events are handled, so a window that
        // wrongly goes early is caught without a long wait.
        f.windows->setReleaseDelay(std::chrono::milliseconds(0));
        QSignalSpy released(f.windows.get(), &WindowManager::windowsReleased);
        f.windows->showMain();
        f.windows->showSettings();
        QWindow* popup = f.windows->make(WindowKind::menuBar);
        f.windows->bringForward(*popup);
        // Becomes null when the window is destroyed, so it can be checked after the release where
        // a plain pointer could not.
        const QPointer<QWindow> first = f.main();
        f.main()->close();
        f.settings()->close();
        // Gives a release that is already due its chance to run. Without this the zero below would
        // prove nothing.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(released.count(), 0);
        QVERIFY(first);

        popup->hide();
        QTRY_COMPARE(released.count(), 1);
        QVERIFY(!first);
        QVERIFY(!f.windows->hasWindows());
        f.windows->showMain();
        // The second load brings a new factory, whose list holds the main window alone: the
        // settings window is not made again until asked for.
        QCOMPARE(f.loads, 2);
        QVERIFY(f.main() && f.main()->isVisible());
        QCOMPARE(f.factory->made, QList<WindowKind>{WindowKind::main});
    }

    void withoutTheModuleNothingIsShownAndLoadingIsNotRetried() {
        Fixture f;
        // Replaces the manager the fixture made. That one had loaded nothing, so the count below
        // belongs to the new one.
        f.windows = f.make(false);
        f.windows->showMain();
        f.windows->showSettings(SettingsTab::about);
        QVERIFY(!f.main() && !f.settings());
        // Two requests but one load: the failure is remembered.
        QCOMPARE(f.loads, 1);
        // The tab was still chosen, for when the window can be shown.
        QCOMPARE(f.router.tab(), SettingsTab::about);
    }

    void settingsOpenOnTheGivenTabOrTheLastOne() {
        Fixture f;
        f.windows->showSettings(SettingsTab::schedule);
        QCOMPARE(f.router.tab(), SettingsTab::schedule);
        f.settings()->close();
        // Without a tab given, the router keeps the one it has.
        f.windows->showSettings();
        QCOMPARE(f.router.tab(), SettingsTab::schedule);
        QVERIFY(f.settings()->isVisible());

        // Switching tabs while open changes the tab and brings the window forward.
        f.windows->showMain();
        // Waits until the main window has the focus; otherwise the last check could pass because
        // the settings window had never lost it.
        QTRY_COMPARE(QGuiApplication::focusWindow(), f.main());
        f.windows->showSettings(SettingsTab::permissions);
        QCOMPARE(f.router.tab(), SettingsTab::permissions);
        QTRY_COMPARE(QGuiApplication::focusWindow(), f.settings());
    }

    void routerAnnouncesOnlyChanges() {
        SettingsRouter router;
        QSignalSpy changed(&router, &SettingsRouter::tabChanged);
        // The router starts on general, so this is no change.
        router.setTab(SettingsTab::general);
        QCOMPARE(changed.count(), 0);
        router.setTab(SettingsTab::power);
        router.setTab(SettingsTab::power);
        QCOMPARE(changed.count(), 1);
    }

    void visibleWindowsComeForwardMainFirst() {
        Fixture f;
        f.windows->bringVisibleWindowsForward(); // nothing exists: nothing happens
        f.windows->showSettings();
        f.windows->showMain();
        QTRY_COMPARE(QGuiApplication::focusWindow(), f.main());
        // The main window is raised first and the settings window after it, so the focus ends on
        // settings even though main had it before.
        f.windows->bringVisibleWindowsForward();
        QTRY_COMPARE(QGuiApplication::focusWindow(), f.settings());

        f.settings()->close();
        f.main()->close();
        f.windows->showSettings();
        f.windows->bringVisibleWindowsForward();
        // The main window still exists but is hidden, and bringing windows forward must not show
        // it.
        QVERIFY(!f.main()->isVisible());
        QTRY_COMPARE(QGuiApplication::focusWindow(), f.settings());
    }

    void reopenShowsTheMainWindowOnlyWhenNoneIsVisible() {
        Fixture f;
        f.windows->showSettings();
        f.windows->reopen();
        // A visible settings window is enough for reopen() to leave the main window unmade.
        QVERIFY(!f.main());
        f.settings()->close();
        f.windows->reopen();
        QVERIFY(f.main() && f.main()->isVisible());
    }

    void firstPlacementIsCentred() {
        Fixture f;
        f.windows->showMain();
        // The store's directory is new, so there is no saved place to go back to.
        QCOMPARE(f.main()->geometry().center(), available().center());
    }

    void savedPlacesComeBackWhenTheirScreenIsThere_data() {
        QTest::addColumn<QPoint>("saved");
        QTest::addColumn<bool>("restored");
        QTest::newRow("on the screen") << QPoint(40, 30) << true;
        QTest::newRow("beyond the right edge") << QPoint(available().right() + 200, 30) << false;
        // At 500 high, a window whose top is at -2000 ends at -1501, far above the screen.
        QTest::newRow("above the top") << QPoint(40, -2000) << false;
    }
    void savedPlacesComeBackWhenTheirScreenIsThere() {
        QFETCH(QPoint, saved);
        QFETCH(bool, restored);
        Fixture f;
        // Saved before the window exists, since the place is looked up when it is shown.
        f.placements.save(WindowManager::autosaveName(WindowKind::settings), saved);
        f.windows->showSettings();
        // Places are kept as the frame's position, so that is what is compared. One that is off
        // the screen is dropped for the centre, not moved to the nearest edge.
        if (restored)
            QCOMPARE(f.settings()->framePosition(), saved);
        else
            QCOMPARE(f.settings()->geometry().center(), available().center());
    }

    void aMovedWindowIsSavedUnderItsName() {
        Fixture f;
        f.windows->showMain();
        f.main()->setFramePosition(QPoint(70, 20));
        // Written once the moves settle, or at the latest when the window closes.
        f.main()->close();
        // Read without waiting, so closing has to write at once. The name is spelled out and not
        // taken from autosaveName(): changing it would lose the places already saved.
        QCOMPARE(f.placements.load(QStringLiteral("MainWindow")), std::optional(QPoint(70, 20)));
        QVERIFY(!f.placements.load(QStringLiteral("SettingsWindow")));

        f.windows->showMain();
        f.main()->setFramePosition(QPoint(90, 25));
        // No close follows this move, so the write has to come by itself after a while.
        QTRY_COMPARE(f.placements.load(QStringLiteral("MainWindow")),
                     std::optional(QPoint(90, 25)));
    }

    void taskbarStateIsSetBeforeEveryShowAndLiveOnVisibleWindows() {
        Fixture f;
        f.windows->setHiddenFromTaskbar(true);
        // There is no window yet to tell; the value is kept for the first show.
        QVERIFY(f.presence.calls.isEmpty());
        f.windows->showMain();
        QCOMPARE(f.presence.calls.size(), 1);
        QCOMPARE(f.presence.calls[0].skip, true);
        // The window was told while still hidden, so it does not appear in the task bar for a
        // moment first.
        QCOMPARE(f.presence.calls[0].visible, false);

        f.presence.calls.clear();
        f.windows->showSettings();
        f.settings()->close();
        // Drops the call made by showing settings. Two windows exist now, one of them hidden.
        f.presence.calls.clear();
        f.windows->setHiddenFromTaskbar(false);
        // Only the shown window is told at once; the hidden one learns at its next show.
        QCOMPARE(f.presence.calls.size(), 1);
        QCOMPARE(f.presence.calls[0].window, f.main());
        QCOMPARE(f.presence.calls[0].skip, false);
        QCOMPARE(f.presence.calls[0].visible, true);
        f.windows->showSettings();
        QCOMPARE(f.presence.calls.last().window, f.settings());
        QCOMPARE(f.presence.calls.last().skip, false);
    }

    void followsTheSettingWithoutRepeats() {
        Fixture f;
        TempStore store;
        auto settings = store.makeSettings();
        // Set before follow(), and different from the default of true, so the next check shows
        // that the present value is taken over and not just later changes.
        settings->setHideDockIcon(false);
        f.windows->follow(*settings);
        QCOMPARE(f.windows->hiddenFromTaskbar(), false);
        f.windows->showMain();
        f.presence.calls.clear();
        settings->setHideDockIcon(false);
        // Setting the same value again must not reach the window.
        QCOMPARE(f.presence.calls.size(), 0);
        settings->setHideDockIcon(true);
        QCOMPARE(f.windows->hiddenFromTaskbar(), true);
        QCOMPARE(f.presence.calls.size(), 1);
        QCOMPARE(f.presence.calls[0].skip, true);
    }
};

// Windows, screens and focus need a full application, unlike tests of plain models.
QTEST_MAIN(TestWindowManager)
#include "tst_windowmanager.moc"
