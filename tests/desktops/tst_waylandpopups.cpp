// The tray's status popup on real Wayland compositors that offer a layer shell: a small surface
// at the corner of the screen rather than a window that a tiling compositor spreads over the
// workspace, closed by Escape, by a second click on the icon and by another window taking the
// focus, and as large as its content.
#include "dbusmockfixture.h"
#include "desktopmatrix.h"
#include "headlesskwin.h"
#include "headlesssway.h"
#include "popupplacement.h"
#include "statusnotifierprobe.h"
#include "testwatcher.h"
#include "tovaniprocess.h"

#include "waylandclients.h"

#include <QTest>

namespace {
const QVariantMap seenBefore{{QStringLiteral("hasCompletedOnboarding"), true},
                             {QStringLiteral("mode"), QStringLiteral("keepAwake")}};
const QSize output(1280, 800);

// Tovani on the compositor at `socket`, its icon taken by a watcher of the test's own.
struct TrayOnWayland {
    explicit TrayOnWayland(const QString& socket)
        : socket(socket) {
        tovani.setEnvironment(QStringLiteral("WAYLAND_DISPLAY"), socket);
        tovani.setEnvironment(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        tovani.setEnvironment(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        tovani.setEnvironment(QStringLiteral("DISPLAY"), QString());
        tovani.setEnvironment(QStringLiteral("WAYLAND_DEBUG"),
                              qEnvironmentVariable("TOVANI_WAYLAND_DEBUG"));
    }
    // The icon's bus name once it has registered, empty when something failed.
    QString launch() {
        tovani.setSettings(seenBefore);
        if (!watcher.start() || !tovani.launch() ||
            !QTest::qWaitFor([this] { return !watcher.registrations().isEmpty(); }, 20000))
            return {};
        return watcher.registrations().first();
    }
    // What is drawn on the screen apart from its background, once it has stayed the same for
    // two screenshots in a row (a popup draws its first frames).
    QRect drawn() const {
        QRect last(-1, -1, 0, 0);
        for (int i = 0; i < 20; ++i) {
            const QImage shot = WaylandClients::screenshot(socket);
            if (shot.isNull())
                return QRect(-1, -1, 0, 0);
            const QRect box = WaylandClients::contentBox(shot, background);
            if (box == last)
                return box;
            last = box;
            QTest::qWait(100);
        }
        return last;
    }
    // Waits until `wanted` holds for what is drawn.
    bool waitForDrawn(const std::function<bool(const QRect&)>& wanted) const {
        return QTest::qWaitFor([&] { return wanted(drawn()); }, 20000);
    }
    QImage region(const QRect& box) const { return WaylandClients::screenshot(socket).copy(box); }

    QString socket;
    QRgb background = 0;
    PrivateBus bus;
    TestWatcher watcher{bus.address()};
    TovaniProcess tovani{bus.address(), QStringLiteral("wayland")};
};

bool isSmallAtTheTopRight(const QRect& box) {
    return box.isValid() && box.width() < output.width() / 2 &&
           box.height() < output.height() * 9 / 10 &&
           box.right() == output.width() - 1 - PopupPlacement::gap &&
           box.top() == PopupPlacement::gap;
}
} // namespace

class TestWaylandPopups : public QObject {
    Q_OBJECT

private slots:
    void onSway() {
        HeadlessSway sway;
        QVERIFY2(sway.start(), qPrintable(sway.error()));
        QVERIFY(WaylandClients::offers(sway.socket(), QStringLiteral("zwlr_layer_shell_v1")));
        // Its pointer would be in the screenshots.
        QVERIFY(sway.swaymsg({QStringLiteral("seat"), QStringLiteral("*"),
                              QStringLiteral("hide_cursor"), QStringLiteral("100")}));
        TrayOnWayland t(sway.socket());
        const QString verdict = tryStatusPopup(t);
        DesktopMatrix::record(QStringLiteral("desktops"), QStringLiteral("sway 1.7 (Wayland)"),
                              QStringLiteral("status popup"), verdict);
        QCOMPARE(verdict, QStringLiteral("layer surface at the corner"));
        // No window of Tovani's in sway's tree: nothing tiled.
        const QByteArray tree =
            sway.swaymsgAnswer({QStringLiteral("-t"), QStringLiteral("get_tree")});
        QVERIFY(!tree.isEmpty());
        QVERIFY2(!tree.contains("Tovani Status"), tree.constData());
    }

private:
    // Opens and closes the status popup every way a user does; what it did, in a few words.
    QString tryStatusPopup(TrayOnWayland& t) {
        const QImage before = WaylandClients::screenshot(t.socket);
        if (before.isNull())
            return QStringLiteral("no screenshot");
        t.background = before.pixel(output.width() / 2, output.height() / 2);
        const QString item = t.launch();
        if (item.isEmpty())
            return QStringLiteral("no tray icon");
        StatusNotifierProbe probe(t.bus.connect(QStringLiteral("host")), item);
        const WaylandClients::HeldKeyboard keyboard(t.socket);

        // A click on an icon at the top right: the popup, small, at that corner.
        const QVariantList click{1200, 5};
        if (!probe.call(QStringLiteral("Activate"), click))
            return QStringLiteral("no click");
        if (!t.waitForDrawn(isSmallAtTheTopRight)) {
            const QRect box = t.drawn();
            qWarning("drawn: %d,%d %dx%d", box.x(), box.y(), box.width(), box.height());
            return QStringLiteral("not at the corner");
        }
        const QRect popup = t.drawn();
        const auto closed = [](const QRect& box) { return box.isEmpty(); };

        // Escape, with the keyboard it has from the start.
        if (!WaylandClients::pressKeys(t.socket, {QStringLiteral("Escape")}) ||
            !t.waitForDrawn(closed))
            return QStringLiteral("Escape leaves it open");
        // A second click on the icon.
        if (!probe.call(QStringLiteral("Activate"), click) || !t.waitForDrawn(isSmallAtTheTopRight))
            return QStringLiteral("does not open again");
        if (!probe.call(QStringLiteral("Activate"), click) || !t.waitForDrawn(closed))
            return QStringLiteral("a second click leaves it open");

        // Its content grows: with the keyboard, the mode picked is the pointer's (the first in
        // the picker's list), which has a row for its interval.
        if (!probe.call(QStringLiteral("Activate"), click) || !t.waitForDrawn(isSmallAtTheTopRight))
            return QStringLiteral("does not open again");
        if (!WaylandClients::pressKeys(t.socket, {QStringLiteral("Tab"), QStringLiteral("Tab"),
                                                  QStringLiteral("Return"), QStringLiteral("Down"),
                                                  QStringLiteral("Return")}) ||
            !t.waitForDrawn([&](const QRect& box) {
                return isSmallAtTheTopRight(box) && box.size() != popup.size();
            }))
            return QStringLiteral("does not follow its content");
        const QRect grown = t.drawn();
        qInfo("status popup: %dx%d, in a session %dx%d", popup.width(), popup.height(),
              grown.width(), grown.height());

        // Another window takes the focus: the main window, which covers the popup's corner
        // once it is closed.
        const QImage open = t.region(grown);
        if (!t.tovani.action(QStringLiteral("show-main")) ||
            !QTest::qWaitFor([&] { return t.region(grown) != open; }, 20000))
            return QStringLiteral("another window's focus leaves it open");
        return QStringLiteral("layer surface at the corner");
    }
};

QTEST_GUILESS_MAIN(TestWaylandPopups)
#include "tst_waylandpopups.moc"
