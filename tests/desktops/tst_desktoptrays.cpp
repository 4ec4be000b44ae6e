// The real program in the tray hosts people use, each on a display and buses of the test's
// own: xfce4-panel 4.18 (its Status Tray plugin: a StatusNotifierItem host) and trayer (XEmbed
// only) on X servers, waybar 0.9.17's tray under the headless sway. The icon appears, follows
// the state, shows the countdown, a left click opens the status window (on X11 at the icon), a
// right click shows the context menu (the host's own rendering over DBusMenu, whose items run
// their commands, or Tovani's own), and the icon comes back when the panel starts after Tovani
// or restarts. With TOVANI_DESKTOP_SCREENSHOTS naming a folder, the status window and the
// host's menu of xfce4-panel and waybar are kept there, cropped to the panel and the window.
#include "dbusmockfixture.h"
#include "desktopmatrix.h"
#include "ownxserver.h"
#include "statusnotifierprobe.h"
#include "testtray.h"
#include "tovaniprocess.h"
#include "translations.h"
#include "waybardesktop.h"
#include "x11desktop.h"
#include "xfcepanel.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTest>

namespace {
enum class Host { xfcePanel, trayer };
} // namespace
Q_DECLARE_METATYPE(Host)

namespace {
const QString appId = QStringLiteral("app.tovani.Tovani");
// The panel's strip along the top of the screen: xfce4-panel's 26 px, trayer's 24.
const QRect strip(0, 0, 1280, 26);

// The bounding box of the pixels that differ between two captures of the same screen.
QRect changed(const QImage& before, const QImage& after, const QRect& within) {
    QRect box;
    for (int y = within.top(); y <= within.bottom() && y < before.height(); ++y) {
        for (int x = within.left(); x <= within.right() && x < before.width(); ++x) {
            const QColor a = before.pixelColor(x, y);
            const QColor b = after.pixelColor(x, y);
            if (qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) >
                60)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// What differs from the empty panel is an icon (not a panel not yet drawn).
bool isIcon(const QRect& changed) {
    return changed.width() >= 12 && changed.width() <= 32 && changed.height() <= 26;
}

// The panel's height over the icon's width: the top of a screenshot.
QRect panelAbove(const QRect& icon) {
    return QRect(icon.left(), strip.top(), icon.width(), strip.height());
}

QString screenshotFolder() {
    return qEnvironmentVariable("TOVANI_DESKTOP_SCREENSHOTS");
}

// Keeps `area` of `screen`, and a little around it, as docs/screenshots/NAME.png when screenshots
// are asked for.
void keepScreenshot(const QImage& screen, const QRect& area, const QString& name) {
    const QString folder = screenshotFolder();
    if (folder.isEmpty() || name.isEmpty())
        return;
    QDir().mkpath(folder);
    const QRect crop = area.adjusted(-40, 0, 40, 8).intersected(screen.rect());
    QVERIFY(screen.copy(crop).save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

// One X11 desktop with a tray host: the X server, openbox, logind, the session bus, the host.
class X11TrayDesktop {
    template <typename Body> auto onDisplay(Body body) {
        return OwnXServer::onDisplay(m_x.display(), body);
    }

public:
    explicit X11TrayDesktop(Host host)
        : m_host(host) {}
    ~X11TrayDesktop() { stopPanel(); }

    bool start() {
        if (!m_x.start() || !onDisplay([&] { return m_desktop.start(); }))
            return false;
        if (!m_system.startTemplate(QStringLiteral("logind"), true,
                                    QStringLiteral("org.freedesktop.login1")))
            return false;
        if (m_host == Host::xfcePanel) {
            m_xfce = std::make_unique<XfcePanel>(m_x.display(), m_session.address());
            if (!m_xfce->startSettings() ||
                !m_session.waitForName(QStringLiteral("org.xfce.Xfconf")))
                return false;
        }
        return true;
    }
    bool startPanel() {
        if (m_host == Host::trayer)
            return onDisplay([&] { return m_trayer.start(); });
        return m_xfce->startPanel() &&
               m_session.waitForName(QStringLiteral("org.kde.StatusNotifierWatcher"));
    }
    void stopPanel() {
        if (m_host == Host::trayer)
            onDisplay([&] {
                m_trayer.stop();
                return true;
            });
        else if (m_xfce)
            m_xfce->stopPanel();
    }
    std::unique_ptr<TovaniProcess> makeTovani(const QVariantMap& settings) {
        auto tovani = std::make_unique<TovaniProcess>(m_session.address(), QStringLiteral("xcb"));
        tovani->setEnvironment(QStringLiteral("DISPLAY"), m_x.display());
        tovani->setEnvironment(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_system.address());
        tovani->setEnvironment(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
        tovani->setSettings(settings);
        return tovani;
    }

    QImage screen() {
        return onDisplay([] { return X11Desktop::captureScreen(); });
    }
    // Where the icon is drawn now: what differs in the strip from the empty panel.
    QRect icon(const QImage& empty) { return changed(empty, screen(), strip); }
    bool click(const QPoint& at, const QString& button) {
        return xdotool({QStringLiteral("mousemove"), QString::number(at.x()),
                        QString::number(at.y()), QStringLiteral("click"), button});
    }
    bool xdotool(const QStringList& args) {
        return onDisplay([&] { return X11Desktop::xdotool(args); });
    }
    std::optional<quint64> waitForWindow(const QString& title) {
        return onDisplay([&] { return X11Desktop::waitForWindow(title); });
    }
    QRect geometry(quint64 window) {
        return onDisplay([&] { return X11Desktop::geometry(window); });
    }
    QDBusConnection bus() { return m_session.connect(QStringLiteral("host")); }

private:
    Host m_host;
    OwnXServer m_x;
    X11Desktop m_desktop;
    PrivateBus m_system;
    PrivateBus m_session;
    std::unique_ptr<XfcePanel> m_xfce;
    TestTray m_trayer;
};

// The item's tooltip reads the countdown to the next move, from fifteen minutes.
bool countdownInToolTip(QDBusConnection bus) {
    StatusNotifierProbe probe(bus, bus.interface()->serviceOwner(appId).value());
    const QRegularExpression clock(QStringLiteral("1[45]:[0-9][0-9]"));
    QString text;
    const bool shown = QTest::qWaitFor(
        [&] {
            text = probe.toolTipTitle() + u' ' + probe.toolTipText();
            return text.contains(clock);
        },
        5000);
    if (!shown)
        qWarning("tooltip: %s", qPrintable(text));
    return shown;
}

// Whether the host's watcher holds an item: the icon is shown over StatusNotifierItem, not
// over an XEmbed tray the host may offer too.
bool itemRegistered(QDBusConnection bus) {
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    QDBusMessage get = QDBusMessage::createMethodCall(
        watcher, QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << watcher << QStringLiteral("RegisteredStatusNotifierItems");
    const QDBusMessage reply = bus.call(get, QDBus::Block, 5000);
    return reply.type() == QDBusMessage::ReplyMessage &&
           !reply.arguments().value(0).value<QDBusVariant>().variant().toStringList().isEmpty();
}

// A jiggler session moving the pointer every fifteen minutes, the countdown to the next move
// shown.
const QVariantMap sessionSettings{{QStringLiteral("hasCompletedOnboarding"), true},
                                  {QStringLiteral("mode"), QStringLiteral("jiggler")},
                                  {QStringLiteral("intervalSeconds"), 900},
                                  {QStringLiteral("showMenuBarCountdown"), true}};

QString statusTitle() {
    return QCoreApplication::translate("MenuBarWindow", "Tovani Status");
}
} // namespace

class TestDesktopTrays : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        for (const char* program : {"xfce4-panel", "trayer", "openbox"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
                QFAIL(qPrintable(QStringLiteral("%1 is not installed").arg(program)));
        // The windows' titles in the language the program runs in, the test's own.
        Translations::install();
    }

    void x11Hosts_data() {
        QTest::addColumn<Host>("host");
        QTest::addColumn<QString>("row");
        QTest::newRow("xfce4-panel") << Host::xfcePanel << QStringLiteral("xfce4-panel 4.18");
        QTest::newRow("trayer") << Host::trayer << QStringLiteral("trayer (XEmbed)");
    }

    void x11Hosts() {
        QFETCH(Host, host);
        QFETCH(QString, row);
        QElapsedTimer clock;
        clock.start();
        const bool sni = host == Host::xfcePanel;
        const auto record = [&](const char* column, const QString& verdict) {
            DesktopMatrix::record(QStringLiteral("trays"), row, QString::fromLatin1(column),
                                  verdict);
        };
        X11TrayDesktop d(host);
        QVERIFY(d.start());
        QVERIFY(d.startPanel());
        QTest::qWait(1000); // the empty panel drawn
        const QImage empty = d.screen();
        QVERIFY(!empty.isNull());

        auto tovani = d.makeTovani(sessionSettings);
        QVERIFY(tovani->launch());
        QRect icon;
        QTRY_VERIFY_WITH_TIMEOUT(isIcon(icon = d.icon(empty)), 10000);
        record("icon", sni ? "shown (StatusNotifierItem)" : "shown (XEmbed)");

        // Left click: the status window, below the icon.
        QVERIFY(d.click(icon.center(), QStringLiteral("1")));
        const auto status = d.waitForWindow(statusTitle());
        QVERIFY(status);
        const QRect placed = d.geometry(*status);
        QVERIFY2(placed.top() >= strip.bottom() && placed.top() < 60 &&
                     placed.left() <= icon.center().x() && placed.right() >= icon.center().x() - 40,
                 qPrintable(QStringLiteral("%1,%2 %3x%4 for the icon at %5,%6")
                                .arg(placed.x())
                                .arg(placed.y())
                                .arg(placed.width())
                                .arg(placed.height())
                                .arg(icon.center().x())
                                .arg(icon.center().y())));
        QTest::qWait(500); // drawn
        keepScreenshot(d.screen(), panelAbove(icon) | placed,
                       sni ? QStringLiteral("tray-popup-xfce4-panel") : QString());
        record("left click", "status window at the icon");
        d.xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QTest::qWait(300);

        // Right click.
        const QImage beforeMenu = d.screen();
        QVERIFY(d.click(icon.center(), QStringLiteral("3")));
        if (sni) {
            // The panel's own menu, below the icon; its second item shows Tovani.
            QRect menu;
            QTRY_VERIFY((menu = changed(beforeMenu, d.screen(), QRect(0, 26, 1280, 400))).height() >
                        100);
            QTest::qWait(300);
            keepScreenshot(d.screen(), panelAbove(icon) | menu,
                           QStringLiteral("tray-menu-xfce4-panel"));
            QVERIFY(d.xdotool({QStringLiteral("key"), QStringLiteral("Down"),
                               QStringLiteral("Down"), QStringLiteral("Return")}));
            const auto main = d.waitForWindow(QStringLiteral("Tovani"));
            QVERIFY(main);
            record("right click", "host's own menu; its items run their commands");
            d.xdotool({QStringLiteral("windowclose"), QString::number(*main)});
        } else {
            QVERIFY(d.waitForWindow(QCoreApplication::translate("TrayMenuWindow", "Tovani Menu")));
            record("right click", "Tovani's own menu");
            d.xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        }
        QTest::qWait(500);

        // A session starts: the icon changes.
        const QImage idleIcon = d.screen().copy(icon);
        QVERIFY(tovani->action(QStringLiteral("toggle")));
        QTRY_VERIFY(changed(idleIcon, d.screen().copy(icon), idleIcon.rect()).isValid());
        record("state", "icon changes when a session starts");

        // The countdown.
        if (sni) {
            QVERIFY(countdownInToolTip(d.bus()));
            record("countdown", "in the item's tooltip");
        } else {
            // The pointer comes onto the icon from elsewhere.
            d.xdotool({QStringLiteral("mousemove"), QStringLiteral("600"), QStringLiteral("600")});
            QTest::qWait(300);
            const QImage beforeHover = d.screen();
            d.xdotool({QStringLiteral("mousemove"), QString::number(icon.center().x()),
                       QString::number(icon.center().y())});
            QRect tip;
            QTRY_VERIFY_WITH_TIMEOUT(
                (tip = changed(beforeHover, d.screen(), QRect(0, 26, 1280, 200))).height() > 10,
                10000);
            record("countdown", "tooltip on hover");
            d.xdotool({QStringLiteral("mousemove"), QStringLiteral("600"), QStringLiteral("600")});
        }

        // The panel restarts: the icon is back in it.
        d.stopPanel();
        QVERIFY(d.startPanel());
        QTRY_VERIFY_WITH_TIMEOUT(isIcon(d.icon(empty)), 10000);
        if (sni)
            QTRY_VERIFY(itemRegistered(d.bus()));
        record("restarted panel", sni ? "icon back (StatusNotifierItem)" : "icon back");

        // The panel starts after Tovani.
        d.stopPanel();
        QVERIFY(tovani->quit());
        QVERIFY(tovani->launch());
        QVERIFY(d.startPanel());
        QTRY_VERIFY_WITH_TIMEOUT(isIcon(d.icon(empty)), 10000);
        if (sni)
            QTRY_VERIFY(itemRegistered(d.bus()));
        record("late panel", sni ? "icon appears (StatusNotifierItem)" : "icon appears");
        QVERIFY(tovani->quit());
        qInfo("%s: %lld ms", qPrintable(row), clock.elapsed());
    }

    // waybar's tray module under the headless sway, Tovani on Qt's Wayland platform.
    void waybar() {
        QElapsedTimer clock;
        clock.start();
        const QString row = QStringLiteral("waybar 0.9.17 (sway)");
        const auto record = [&](const char* column, const QString& verdict) {
            DesktopMatrix::record(QStringLiteral("trays"), row, QString::fromLatin1(column),
                                  verdict);
        };
        WaybarDesktop d;
        QVERIFY(d.start());
        QVERIFY(d.startBar());
        QTest::qWait(1000); // the empty bar drawn
        const QImage empty = d.screen();
        QVERIFY(!empty.isNull());
        const auto launch = [&] {
            auto tovani =
                std::make_unique<TovaniProcess>(d.session().address(), QStringLiteral("wayland"));
            tovani->setEnvironment(QStringLiteral("WAYLAND_DISPLAY"), d.socket());
            tovani->setEnvironment(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
            tovani->setEnvironment(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), d.system().address());
            tovani->setSettings(sessionSettings);
            return tovani;
        };
        const auto iconNow = [&] { return changed(empty, d.screen(), strip); };
        auto tovani = launch();
        QVERIFY(tovani->launch());
        QRect icon;
        QTRY_VERIFY_WITH_TIMEOUT(isIcon(icon = iconNow()), 10000);
        record("icon", "shown (StatusNotifierItem)");

        // Left click: the status window, a layer surface at the corner below the bar (waybar
        // tells where the click was within the icon, which is no guide).
        QVERIFY(d.moveTo(icon.center()));
        QTest::qWait(300); // the pointer drawn there
        const QImage beforeClick = d.screen();
        const QRect below(0, strip.bottom() + 1, empty.width(),
                          empty.height() - strip.bottom() - 1);
        QVERIFY(d.click(icon.center(), 272));
        QRect status;
        QTRY_VERIFY_WITH_TIMEOUT((status = changed(beforeClick, d.screen(), below)).width() > 200,
                                 10000);
        QTest::qWait(500); // drawn
        status = changed(beforeClick, d.screen(), below);
        QVERIFY2(status.right() > empty.width() - 40 && status.top() < strip.bottom() + 40,
                 qPrintable(QStringLiteral("at %1,%2").arg(status.right()).arg(status.top())));
        QVERIFY(!d.window(statusTitle()).has_value()); // not a window sway tiles
        keepScreenshot(d.screen(), panelAbove(icon) | status, QStringLiteral("tray-popup-waybar"));
        record("left click", "status popup at the corner below the bar (layer surface)");
        // A second click closes it (Escape is tried where a keyboard stays, tst_waylandpopups).
        QVERIFY(d.click(icon.center(), 272));
        QTRY_VERIFY(!changed(beforeClick, d.screen(), below).isValid());

        // Right click: waybar's own menu from DBusMenu; its second item (rows of 25 px) shows
        // Tovani. The menu takes no keys: the bar's surface has no keyboard.
        const QImage beforeMenu = d.screen();
        QVERIFY(d.click(icon.center(), 273));
        QRect menu;
        QTRY_VERIFY((menu = changed(beforeMenu, d.screen(), QRect(0, 26, 1280, 400))).height() >
                    100);
        QTest::qWait(300);
        keepScreenshot(d.screen(), panelAbove(icon) | menu, QStringLiteral("tray-menu-waybar"));
        QVERIFY(d.click(QPoint(menu.center().x(), menu.top() + 27), 272));
        QTRY_VERIFY_WITH_TIMEOUT(d.window(QStringLiteral("Tovani")).has_value(), 10000);
        record("right click", "host's own menu; its items run their commands");

        // A session starts: the icon changes; the tooltip reads the countdown.
        const QImage idleIcon = d.screen().copy(icon);
        QVERIFY(tovani->action(QStringLiteral("toggle")));
        QTRY_VERIFY(changed(idleIcon, d.screen().copy(icon), idleIcon.rect()).isValid());
        record("state", "icon changes when a session starts");
        QVERIFY(countdownInToolTip(d.session().connect(QStringLiteral("host"))));
        record("countdown", "in the item's tooltip");

        d.stopBar();
        QVERIFY(d.startBar());
        QTRY_VERIFY_WITH_TIMEOUT(isIcon(iconNow()), 10000);
        QTRY_VERIFY(itemRegistered(d.session().connect(QStringLiteral("host"))));
        record("restarted panel", "icon back (StatusNotifierItem)");

        d.stopBar();
        QVERIFY(tovani->quit());
        tovani = launch();
        QVERIFY(tovani->launch());
        QVERIFY(d.startBar());
        QTRY_VERIFY_WITH_TIMEOUT(isIcon(iconNow()), 10000);
        QTRY_VERIFY(itemRegistered(d.session().connect(QStringLiteral("host"))));
        record("late panel", "icon appears (StatusNotifierItem)");
        QVERIFY(tovani->quit());
        qInfo("%s: %lld ms", qPrintable(row), clock.elapsed());
    }
};

QTEST_GUILESS_MAIN(TestDesktopTrays)
#include "tst_desktoptrays.moc"
