// The tray's status popup (and its context menu) on real Wayland compositors that offer a layer
// shell: a small surface at the corner of the screen rather than a window that a tiling compositor
// spreads over the workspace, closed by Escape, by a second click on the icon and by another window
// taking the focus, and as large as its content; and on GNOME, which has none, a window of a fixed
// size.
#include "dbusmockfixture.h"
#include "desktopmatrix.h"
#include "headlessgnome.h"
#include "headlesskwin.h"
#include "headlesssway.h"
#include "popupplacement.h"
#include "statusnotifierprobe.h"
#include "testwatcher.h"
#include "tovaniprocess.h"
#include "waylandclients.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace {
const QVariantMap seenBefore{{QStringLiteral("hasCompletedOnboarding"), true},
                             {QStringLiteral("mode"), QStringLiteral("keepAwake")}};
const QString atTheCorner = QStringLiteral("layer surface at the corner");

// Tovani on the compositor at `socket`, its icon taken by a watcher of the test's own, and the
// screen as the compositor's screenshots show it.
struct TrayOnWayland {
    TrayOnWayland(const QString& socket, std::function<QImage()> screenshot)
        : socket(socket)
        , screenshot(std::move(screenshot)) {
        tovani.setEnvironment(QStringLiteral("WAYLAND_DISPLAY"), socket);
        tovani.setEnvironment(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        tovani.setEnvironment(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        tovani.setEnvironment(QStringLiteral("DISPLAY"), QString());
    }
    // The icon's bus name once it has registered, empty when something failed.
    QString launch() {
        tovani.setSettings(seenBefore);
        if (!watcher.start() || !tovani.launch() ||
            !QTest::qWaitFor([this] { return !watcher.registrations().isEmpty(); }, 20000))
            return {};
        return watcher.registrations().first();
    }
    // What is drawn on the screen that was not before Tovani started, once it has stayed the
    // same for two screenshots in a row (a popup draws its first frames).
    QRect drawn() const {
        QRect last(-1, -1, 0, 0);
        for (int i = 0; i < 20; ++i) {
            const QImage shot = screenshot();
            if (shot.isNull())
                return QRect(-1, -1, 0, 0);
            const QRect box = WaylandClients::changedBox(shot, before);
            if (box == last)
                return box;
            last = box;
            QTest::qWait(100);
        }
        return last;
    }
    bool waitForDrawn(const std::function<bool(const QRect&)>& wanted) const {
        return QTest::qWaitFor([&] { return wanted(drawn()); }, 20000);
    }
    bool isSmallAtTheTopRight(const QRect& box) const {
        return box.isValid() && box.width() < output.width() / 2 &&
               box.height() < output.height() * 9 / 10 &&
               box.right() == output.width() - 1 - PopupPlacement::gap &&
               box.top() == top + PopupPlacement::gap;
    }
    bool waitUntilOpen() const {
        return waitForDrawn([this](const QRect& box) { return isSmallAtTheTopRight(box); });
    }
    bool waitUntilClosed() const {
        return waitForDrawn([](const QRect& box) { return box.isEmpty(); });
    }

    QString socket;
    std::function<QImage()> screenshot;
    QSize output;
    QImage before;
    // Where a panel at the top leaves room.
    int top = 0;
    PrivateBus bus;
    TestWatcher watcher{bus.address()};
    TovaniProcess tovani{bus.address(), QStringLiteral("wayland")};
};

// Opens and closes the status popup every way a user does that the compositor lets a test
// drive (keys only where it offers a virtual keyboard); what it did, in a few words.
QString tryStatusPopup(TrayOnWayland& t, bool keys) {
    t.before = t.screenshot();
    if (t.before.isNull())
        return QStringLiteral("no screenshot");
    t.output = t.before.size();
    const QString item = t.launch();
    if (item.isEmpty())
        return QStringLiteral("no tray icon");
    StatusNotifierProbe probe(t.bus.connect(QStringLiteral("host")), item);
    // A seat without a keyboard gives no surface the keyboard focus.
    std::unique_ptr<WaylandClients::Client> keyboard;
    if (keys)
        keyboard = WaylandClients::holdKeyboard(t.socket);

    // A click on an icon at the top right: the popup, small, at that corner.
    const QVariantList click{t.output.width() - 80, 5};
    if (!probe.call(QStringLiteral("Activate"), click))
        return QStringLiteral("no click");
    if (!t.waitUntilOpen()) {
        const QRect box = t.drawn();
        qWarning("drawn: %d,%d %dx%d", box.x(), box.y(), box.width(), box.height());
        return QStringLiteral("not at the corner");
    }
    const QRect popup = t.drawn();
    if (keys) {
        // Escape, with the keyboard it has from the start.
        if (!WaylandClients::pressKeys(t.socket, {QStringLiteral("Escape")}) ||
            !t.waitUntilClosed())
            return QStringLiteral("Escape leaves it open");
        if (!probe.call(QStringLiteral("Activate"), click) || !t.waitUntilOpen())
            return QStringLiteral("does not open again");
    }
    // A second click on the icon.
    if (!probe.call(QStringLiteral("Activate"), click) || !t.waitUntilClosed())
        return QStringLiteral("a second click leaves it open");
    if (!probe.call(QStringLiteral("Activate"), click) || !t.waitUntilOpen())
        return QStringLiteral("does not open again");

    QRect shown = popup;
    if (keys) {
        // Its content grows: with the keyboard, the mode picked is the pointer's (the first
        // in the picker's list), which has a row for its interval.
        if (!WaylandClients::pressKeys(t.socket, {QStringLiteral("Tab"), QStringLiteral("Tab"),
                                                  QStringLiteral("Return"), QStringLiteral("Down"),
                                                  QStringLiteral("Return")}) ||
            !t.waitForDrawn([&](const QRect& box) {
                return t.isSmallAtTheTopRight(box) && box.size() != popup.size();
            }))
            return QStringLiteral("does not follow its content");
        shown = t.drawn();
        qInfo("status popup: %dx%d, with a row more %dx%d", popup.width(), popup.height(),
              shown.width(), shown.height());
    }

    // The context menu, for hosts that ask for it, takes the status popup's place at the corner.
    if (!probe.call(QStringLiteral("ContextMenu"), click) || !t.waitForDrawn([&](const QRect& box) {
            return t.isSmallAtTheTopRight(box) && box.size() != shown.size();
        }))
        return QStringLiteral("the menu is not at the corner");
    if (keys &&
        (!WaylandClients::pressKeys(t.socket, {QStringLiteral("Escape")}) || !t.waitUntilClosed()))
        return QStringLiteral("Escape leaves the menu open");
    if (!probe.call(QStringLiteral("Activate"), click) || !t.waitUntilOpen())
        return QStringLiteral("does not open after the menu");

    // Another window takes the focus: the main window, which covers the popup's corner once
    // the popup is gone.
    const QImage open = t.screenshot().copy(shown);
    if (!t.tovani.action(QStringLiteral("show-main")) ||
        !QTest::qWaitFor([&] { return t.screenshot().copy(shown) != open; }, 20000))
        return QStringLiteral("another window's focus leaves it open");
    return atTheCorner;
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
        TrayOnWayland t(sway.socket(), [&] { return WaylandClients::screenshot(sway.socket()); });
        const QString verdict = tryStatusPopup(t, true);
        DesktopMatrix::record(QStringLiteral("desktops"), QStringLiteral("sway 1.7 (Wayland)"),
                              QStringLiteral("status popup"), verdict);
        QCOMPARE(verdict, atTheCorner);
        // No window of Tovani's in sway's tree but the main window: nothing tiled.
        const auto tree = sway.swaymsgReply({QStringLiteral("-t"), QStringLiteral("get_tree")});
        QVERIFY(tree);
        QVERIFY2(!tree->contains(QStringLiteral("Tovani Status")), qPrintable(*tree));
    }

    // A panel that reserves room at the top (waybar's bar): the popup sits just below it.
    void onSwayBelowAPanel() {
        HeadlessSway sway;
        QVERIFY2(sway.start(), qPrintable(sway.error()));
        QVERIFY(sway.swaymsg({QStringLiteral("seat"), QStringLiteral("*"),
                              QStringLiteral("hide_cursor"), QStringLiteral("100")}));
        QTemporaryDir folder;
        const int height = 30;
        QFile config(folder.filePath(QStringLiteral("config.json")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        // A text that never changes: a clock would change the screenshots.
        config.write(QStringLiteral(R"({"layer": "top", "position": "top", "height": %1,
                                        "modules-left": ["custom/name"],
                                        "custom/name": {"format": "panel"}})")
                         .arg(height)
                         .toUtf8());
        config.close();
        QFile style(folder.filePath(QStringLiteral("style.css")));
        QVERIFY(style.open(QIODevice::WriteOnly));
        style.write("window#waybar { background: #305080; }\n");
        style.close();
        const auto screenshot = [&] { return WaylandClients::screenshot(sway.socket()); };
        const QImage empty = screenshot();
        const WaylandClients::Client bar(
            sway.socket(), QStringLiteral("waybar"),
            {QStringLiteral("-c"), config.fileName(), QStringLiteral("-s"), style.fileName()});
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QRect drawn = WaylandClients::changedBox(screenshot(), empty);
                return drawn.top() == 0 && drawn.height() == height;
            },
            20000));

        TrayOnWayland t(sway.socket(), screenshot);
        t.top = height;
        t.before = screenshot();
        t.output = t.before.size();
        const QString item = t.launch();
        QVERIFY(!item.isEmpty());
        StatusNotifierProbe probe(t.bus.connect(QStringLiteral("host")), item);
        QVERIFY(probe.call(QStringLiteral("Activate"), {t.output.width() - 80, 5}));
        QVERIFY2(
            t.waitUntilOpen(),
            qPrintable(QStringLiteral("drawn at %1,%2").arg(t.drawn().x()).arg(t.drawn().y())));
    }

    // KWin offers the layer shell to any program; it has no virtual keyboard for wtype, so the
    // keys and the focus are not tried there.
    void onKwin() {
        HeadlessKwin kwin;
        QVERIFY2(kwin.start(), qPrintable(kwin.error()));
        QVERIFY(WaylandClients::offers(kwin.socket(), QStringLiteral("zwlr_layer_shell_v1")));
        // Its screenshot service comes up a while after its socket.
        QVERIFY(QTest::qWaitFor([&] { return !kwin.screenshot().isNull(); }, 30000));
        TrayOnWayland t(kwin.socket(), [&] { return kwin.screenshot(); });
        const bool keys = WaylandClients::offers(kwin.socket(),
                                                 QStringLiteral("zwp_virtual_keyboard_manager_v1"));
        const QString verdict = tryStatusPopup(t, keys);
        DesktopMatrix::record(QStringLiteral("desktops"),
                              QStringLiteral("KDE Plasma 5.27 (Wayland)"),
                              QStringLiteral("status popup"), verdict);
        QCOMPARE(verdict, atTheCorner);
    }

    // Mutter has no layer shell: the popup is a window of a fixed size, which mutter floats and
    // places as it does dialogs, small and whole; a second click closes it.
    void onGnome() {
        HeadlessGnome gnome;
        gnome.setUnsafeMode(true); // to read mutter's windows
        QVERIFY2(gnome.start(), qPrintable(gnome.error()));
        QVERIFY(!WaylandClients::offers(gnome.socket(), QStringLiteral("zwlr_layer_shell_v1")));
        QVERIFY(gnome.windows());
        TrayOnWayland t(gnome.socket(), {});
        const QString item = t.launch();
        QVERIFY(!item.isEmpty());
        StatusNotifierProbe probe(t.bus.connect(QStringLiteral("host")), item);
        const QSize output(1024, 768);
        QVERIFY(probe.call(QStringLiteral("Activate"), {output.width() - 80, 5}));
        // title|x|y|width|height|maximized, once mutter has mapped it.
        QStringList window;
        QRect frame;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QStringList shown = gnome.windows().value_or(QStringList());
                window = shown.size() == 1 ? shown.first().split(u'|') : QStringList();
                frame = window.size() == 6 ? QRect(window[1].toInt(), window[2].toInt(),
                                                   window[3].toInt(), window[4].toInt())
                                           : QRect();
                return frame.isValid();
            }(),
            20000);
        QVERIFY2(QRect(QPoint(), output).contains(frame) && frame.width() < output.width() / 2 &&
                     frame.height() < output.height() * 9 / 10 && window[5] == u'0',
                 qPrintable(window.join(u'|')));
        QVERIFY(probe.call(QStringLiteral("Activate"), {output.width() - 80, 5}));
        QTRY_VERIFY_WITH_TIMEOUT(gnome.windows().value_or(QStringList{QString()}).isEmpty(), 20000);
        DesktopMatrix::record(QStringLiteral("desktops"), QStringLiteral("GNOME 43 (Wayland)"),
                              QStringLiteral("status popup"),
                              QStringLiteral("fixed-size window, placed by mutter"));
    }
};

QTEST_GUILESS_MAIN(TestWaylandPopups)
#include "tst_waylandpopups.moc"
