// The tray's popups over windows of the offscreen platform: opened beside the icon and given the
// focus, closed by a second click or by losing the focus, never in the task bar, never saved.
#include "fakes.h"
#include "popupplacement.h"
#include "popupsurfaces.h"
#include "settingsrouter.h"
#include "taskbarpresence.h"
#include "traypopups.h"
#include "windowmanager.h"
#include "windowplacementstore.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {
class PopupFactory final : public WindowFactory {
public:
    QWindow* createWindow(WindowKind kind) override {
        auto& w = windows.emplace_back(std::make_unique<QWindow>());
        w->setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        w->resize(kind == WindowKind::menuBar ? QSize(290, 400) : QSize(230, 170));
        return w.get();
    }
    std::vector<std::unique_ptr<QWindow>> windows;
};

class RecordingPresence final : public TaskbarPresence {
public:
    QList<std::pair<QWindow*, bool>> calls;
    void setSkipTaskbar(QWindow& window, bool skip) override { calls.append({&window, skip}); }
};

// The compositor's side where the popups cannot place themselves (Wayland).
class FakeSurfaces final : public PopupSurfaces {
public:
    struct Attached {
        QWindow* window;
        bool wasVisible;
        Corner corner;
    };
    explicit FakeSurfaces(Placement placement)
        : m_placement(placement) {}
    Placement placement() const override { return m_placement; }
    void prepare(QWindow& window) override {
        prepared.append({&window, window.handle() != nullptr});
    }
    bool attach(QWindow& window, QScreen*, const Corner& corner) override {
        attached.append({&window, window.isVisible(), corner});
        return accepts;
    }
    void resize(QWindow& window) override { resized.append(window.size()); }
    void setKeyboardLost(std::function<void(QWindow&)> handler) override {
        keyboardLost = std::move(handler);
    }

    bool accepts = true;
    // Each window prepared, and whether it had been created by then.
    QList<std::pair<QWindow*, bool>> prepared;
    QList<Attached> attached;
    QList<QSize> resized;
    std::function<void(QWindow&)> keyboardLost;

private:
    Placement m_placement;
};

struct Fixture {
    explicit Fixture(PopupSurfaces* surfaces = nullptr)
        : popups(windows, presence, clock, surfaces) {}

    QTemporaryDir state;
    SettingsRouter router;
    RecordingPresence presence;
    WindowPlacementStore placements{state.filePath(QStringLiteral("windows.conf"))};
    FakeClock clock;
    WindowManager windows{router, [] { return std::make_unique<PopupFactory>(); }, presence,
                          placements};
    TrayPopups popups;

    QWindow* status() const { return windows.window(WindowKind::menuBar); }
    QWindow* menu() const { return windows.window(WindowKind::trayMenu); }

    // The status window just closed by losing the focus: the click on the icon that took the
    // focus away leaves it closed, a click after that opens it again.
    void clickAtOnceThenLater(const QRect& icon) {
        clock.advance(0.1);
        popups.toggleStatus(icon);
        QVERIFY(!status()->isVisible());
        clock.advance(TrayPopups::refocusSeconds);
        popups.toggleStatus(icon);
        QVERIFY(status()->isVisible());
    }
};

QRect screen() {
    return QGuiApplication::primaryScreen()->geometry();
}
QRect available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}
// An icon in a panel at the top right that reserves no room.
QRect icon() {
    return QRect(screen().right() - 30, screen().top() + 1, 22, 22);
}
} // namespace

class TestTrayPopups : public QObject {
    Q_OBJECT

private slots:
    void aClickOpensTheStatusBesideTheIconAndASecondClosesIt() {
        Fixture f;
        f.popups.toggleStatus(icon());
        QWindow* status = f.status();
        QVERIFY(status && status->isVisible());
        QCOMPARE(status->position(),
                 PopupPlacement::place(icon(), status->size(), screen(), available()));
        QVERIFY(screen().contains(status->geometry()));
        QTRY_COMPARE(QGuiApplication::focusWindow(), status);
        // Kept out of the task bar, whatever the setting for the windows.
        QCOMPARE(f.presence.calls.last(), std::make_pair(status, true));

        f.popups.toggleStatus(icon());
        QVERIFY(!status->isVisible());
        f.popups.toggleStatus(icon());
        QVERIFY(status->isVisible());
    }

    // The click on the icon that took the focus away closes the popup and must not reopen it;
    // a click after that opens it again.
    void losingTheFocusCloses() {
        Fixture f;
        f.popups.toggleStatus(icon());
        QWindow* status = f.status();
        QTRY_COMPARE(QGuiApplication::focusWindow(), status);
        QWindow elsewhere;
        elsewhere.show();
        elsewhere.requestActivate();
        QTRY_VERIFY(!status->isVisible());
        f.clickAtOnceThenLater(icon());
    }

    // Made anew after the windows were released, the popup is watched like the first one.
    void aPopupMadeAgainAfterAReleaseStillClosesOnLosingTheFocus() {
        Fixture f;
        f.windows.setReleaseDelay(std::chrono::milliseconds(0));
        f.popups.toggleStatus(icon());
        const QPointer<QWindow> first = f.status();
        QTRY_COMPARE(QGuiApplication::focusWindow(), first.data());
        f.popups.toggleStatus(icon());
        QTRY_VERIFY(!first);

        // Kept from here on: the check below reads the window after it closed.
        f.windows.setReleaseDelay(std::chrono::hours(1));
        f.popups.toggleStatus(icon());
        QWindow* again = f.status();
        QVERIFY(again && again->isVisible());
        QTRY_COMPARE(QGuiApplication::focusWindow(), again);
        QWindow elsewhere;
        elsewhere.show();
        elsewhere.requestActivate();
        QTRY_VERIFY(!again->isVisible());
    }

    // The wall clock set back ten minutes after the popup closed: the next click still opens it
    // (the guard against the click that took the focus counts awake time, not the wall clock's).
    void aClockSetBackLeavesTheIconWorking() {
        Fixture f;
        f.popups.toggleStatus(icon());
        QWindow* status = f.status();
        QTRY_COMPARE(QGuiApplication::focusWindow(), status);
        QWindow elsewhere;
        elsewhere.show();
        elsewhere.requestActivate();
        QTRY_VERIFY(!status->isVisible());

        f.clock.advance(-600);
        f.clock.advance(1);
        f.popups.toggleStatus(icon());
        QVERIFY(status->isVisible());
    }

    // A window manager may move the focus away and straight back as a popup opens (openbox does,
    // while it handles the window that closed just before): the popup stays open.
    void aFocusThatComesStraightBackKeepsThePopup() {
        Fixture f;
        f.popups.showMenu(QRect(icon().center(), QSize(1, 1)));
        QWindow* menu = f.menu();
        QTRY_COMPARE(QGuiApplication::focusWindow(), menu);
        QSignalSpy activeChanges(menu, &QWindow::activeChanged);
        QWindow elsewhere;
        elsewhere.show();
        elsewhere.requestActivate();
        menu->requestActivate();
        QTRY_COMPARE(activeChanges.count(), 2);
        // Once every pending look at the focus has been taken:
        for (const QTimer* timer : f.popups.findChildren<QTimer*>())
            QTRY_VERIFY(!timer->isActive());
        QVERIFY(menu->isVisible());
        QCOMPARE(QGuiApplication::focusWindow(), menu);
    }

    void theMenuAndTheStatusAreNeverOpenTogether() {
        Fixture f;
        f.popups.toggleStatus(icon());
        f.popups.showMenu(QRect(icon().center(), QSize(1, 1)));
        QVERIFY(f.menu()->isVisible());
        QVERIFY(!f.status()->isVisible());
        QTRY_COMPARE(QGuiApplication::focusWindow(), f.menu());
        f.popups.toggleStatus(icon());
        QVERIFY(f.status()->isVisible());
        QVERIFY(!f.menu()->isVisible());
    }

    // Popups are not windows of the program: they neither count as shown windows nor follow
    // the task-bar setting, and their places are not kept.
    void popupsAreNotWindowsOfTheProgram() {
        Fixture f;
        f.popups.toggleStatus(icon());
        QVERIFY(!f.windows.hasVisibleWindow());
        f.presence.calls.clear();
        f.windows.setHiddenFromTaskbar(false);
        QVERIFY(f.presence.calls.isEmpty());
        f.status()->setPosition(f.status()->position() + QPoint(-5, 5));
        f.status()->close();
        QVERIFY(!f.status()->isVisible());
        QCOMPARE(f.placements.load(WindowManager::autosaveName(WindowKind::menuBar)), std::nullopt);
    }

    void contentThatGrowsStaysOnTheScreen() {
        Fixture f;
        // An icon in a bottom panel that reserves nothing: the popup sits above it.
        const QRect bottomIcon(screen().center().x(), screen().bottom() - 22, 22, 22);
        f.popups.toggleStatus(bottomIcon);
        QWindow* status = f.status();
        QCOMPARE(status->geometry().bottom(), bottomIcon.top() - PopupPlacement::gap - 1);
        status->resize(290, 460);
        QTRY_COMPARE(status->height(), 460);
        QTRY_COMPARE(status->geometry().bottom(), bottomIcon.top() - PopupPlacement::gap - 1);
    }

    // A compositor with a layer shell puts the popup at the corner of the screen nearest the
    // icon; the window gets its role before it is created and its place once it is shown.
    void aLayerShellPutsThePopupAtACorner() {
        FakeSurfaces surfaces(PopupSurfaces::Placement::atCorner);
        Fixture f(&surfaces);
        f.popups.toggleStatus(icon());
        QWindow* status = f.status();
        QVERIFY(status && status->isVisible());
        QCOMPARE(surfaces.prepared.size(), 1);
        QCOMPARE(surfaces.prepared.first(), std::make_pair(status, false));
        QCOMPARE(surfaces.attached.size(), 1);
        QCOMPARE(surfaces.attached.first().window, status);
        QVERIFY(surfaces.attached.first().wasVisible);
        QCOMPARE(surfaces.attached.first().corner, PopupPlacement::corner(icon(), screen()));
        QVERIFY(!status->property("fixedSize").toBool());

        // Its content grows: the surface follows, and the popup stays where the compositor
        // put it.
        status->resize(290, 460);
        QTRY_COMPARE(surfaces.resized.size(), 1);
        QCOMPARE(surfaces.resized.first(), QSize(290, 460));

        // Each opening is a new surface (Qt makes a new one for each showing).
        f.popups.toggleStatus(icon());
        QVERIFY(!status->isVisible());
        f.popups.showMenu(QRect(screen().left() + 10, screen().bottom() - 10, 1, 1));
        QCOMPARE(surfaces.attached.size(), 2);
        QCOMPARE(surfaces.attached.last().window, f.menu());
        QCOMPARE(surfaces.attached.last().corner.edges, Qt::BottomEdge | Qt::LeftEdge);
    }

    void aSurfaceTheCompositorRefusesLeavesThePopupClosed() {
        FakeSurfaces surfaces(PopupSurfaces::Placement::atCorner);
        surfaces.accepts = false;
        Fixture f(&surfaces);
        f.popups.toggleStatus(icon());
        QVERIFY(f.status() && !f.status()->isVisible());
    }

    // Losing the keyboard, even for a moment that Qt does not report, closes a popup at a
    // corner as losing the focus does.
    void losingTheKeyboardClosesAPopupAtACorner() {
        FakeSurfaces surfaces(PopupSurfaces::Placement::atCorner);
        Fixture f(&surfaces);
        f.popups.toggleStatus(icon());
        QWindow* status = f.status();
        QVERIFY(surfaces.keyboardLost);
        surfaces.keyboardLost(*status);
        QVERIFY(!status->isVisible());
        // The click on the icon that took the keyboard away does not reopen it.
        f.clickAtOnceThenLater(icon());
    }

    // Without a layer shell the popup cannot be placed: it is not, and keeps a fixed size
    // (its window reads the property), so that tiling compositors float it.
    void withoutALayerShellThePopupKeepsAFixedSize() {
        FakeSurfaces surfaces(PopupSurfaces::Placement::fixedSize);
        Fixture f(&surfaces);
        f.popups.toggleStatus(icon());
        QWindow* status = f.status();
        QVERIFY(status && status->isVisible());
        QVERIFY(status->property("fixedSize").toBool());
        QVERIFY(surfaces.prepared.isEmpty() && surfaces.attached.isEmpty());
        QVERIFY(status->position() !=
                PopupPlacement::place(icon(), status->size(), screen(), available()));
        status->resize(290, 460);
        QTRY_COMPARE(status->height(), 460);
        QVERIFY(surfaces.resized.isEmpty());
    }

    void withoutTheModuleNothingOpens() {
        QTemporaryDir state;
        SettingsRouter router;
        RecordingPresence presence;
        WindowPlacementStore placements(state.filePath(QStringLiteral("windows.conf")));
        FakeClock clock;
        WindowManager windows(
            router, [] { return std::unique_ptr<WindowFactory>(); }, presence, placements);
        TrayPopups popups(windows, presence, clock);
        popups.toggleStatus(icon());
        popups.showMenu(icon());
        QVERIFY(!popups.isOpen(WindowKind::menuBar) && !popups.isOpen(WindowKind::trayMenu));
    }
};

QTEST_MAIN(TestTrayPopups)
#include "tst_traypopups.moc"
