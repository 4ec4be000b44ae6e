// The real program in a real panel that people use: xfce4-panel 4.18 and its Status Tray plugin
// (a StatusNotifierItem host), on an X server and a session bus of the test's own. The icon
// appears, a left click opens the status window, a right click shows the panel's own rendering
// of the context menu whose items run their commands, and the icon comes back when the panel
// restarts.
#include "dbusmockfixture.h"
#include "ownxserver.h"
#include "tovaniprocess.h"
#include "translations.h"
#include "x11desktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString watcherName = QStringLiteral("org.kde.StatusNotifierWatcher");

// A panel along the top of the screen holding the Status Tray plugin alone, so that whatever
// appears in it is the icon.
const char panelConfig[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="26"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
)";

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

// xfce4-panel with its settings daemon, as the user's session runs them.
class XfcePanel {
public:
    XfcePanel(const QString& display, const QString& busAddress) {
        const QString home = m_home.path();
        QDir(home).mkpath(QStringLiteral(".config/xfce4/xfconf/xfce-perchannel-xml"));
        QDir(home).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(home + QStringLiteral("/runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile config(home +
                     QStringLiteral("/.config/xfce4/xfconf/xfce-perchannel-xml/xfce4-panel.xml"));
        if (config.open(QIODevice::WriteOnly))
            config.write(panelConfig);
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("DISPLAY"), display);
        m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
        m_environment.insert(QStringLiteral("HOME"), home);
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        m_environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        m_environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local"));
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
        m_environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }
    ~XfcePanel() {
        for (QProcess* p : {&m_panel, &m_settings}) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
    bool startSettings() {
        m_settings.setProcessEnvironment(m_environment);
        m_settings.start(QStringLiteral("/usr/lib/x86_64-linux-gnu/xfce4/xfconf/xfconfd"), {});
        return m_settings.waitForStarted();
    }
    bool startPanel() {
        m_panel.setProcessEnvironment(m_environment);
        m_panel.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_panel.start(QStringLiteral("xfce4-panel"), {QStringLiteral("--disable-wm-check")});
        return m_panel.waitForStarted();
    }
    void stopPanel() {
        m_panel.terminate();
        if (!m_panel.waitForFinished(5000)) {
            m_panel.kill();
            m_panel.waitForFinished(5000);
        }
    }

private:
    QTemporaryDir m_home;
    QProcessEnvironment m_environment;
    QProcess m_settings;
    QProcess m_panel;
};
} // namespace

class TestAppPanels : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("xfce4-panel")).isEmpty())
            QFAIL("xfce4-panel is not installed (scripts/packages.txt)");
        // The windows' titles in the language the program runs in, the test's own.
        Translations::install();
    }

    void xfcePanel() {
        OwnXServer x;
        QVERIFY(x.start());
        PrivateBus bus;
        XfcePanel panel(x.display(), bus.address());
        QVERIFY(panel.startSettings());
        QVERIFY(bus.waitForName(QStringLiteral("org.xfce.Xfconf")));
        QVERIFY(panel.startPanel());
        QVERIFY(bus.waitForName(watcherName));
        const QRect strip(0, 0, 1280, 26);
        const auto screen = [&] {
            return OwnXServer::onDisplay(x.display(), [] { return X11Desktop::captureScreen(); });
        };
        QTest::qWait(1000); // the empty panel drawn
        const QImage empty = screen();
        QVERIFY(!empty.isNull());

        TovaniProcess tovani(bus.address(), QStringLiteral("xcb"));
        tovani.setEnvironment(QStringLiteral("DISPLAY"), x.display());
        tovani.setSettings({{QStringLiteral("hasCompletedOnboarding"), true}});
        QVERIFY(tovani.launch());
        // The icon, drawn by the panel.
        QRect icon;
        QTRY_VERIFY_WITH_TIMEOUT((icon = changed(empty, screen(), strip)).width() >= 12, 10000);
        QVERIFY2(icon.width() <= 32 && icon.height() <= 26,
                 qPrintable(QStringLiteral("%1x%2").arg(icon.width()).arg(icon.height())));
        const auto click = [&](const QString& button) {
            return OwnXServer::onDisplay(x.display(), [&] {
                return X11Desktop::xdotool(
                    {QStringLiteral("mousemove"), QString::number(icon.center().x()),
                     QString::number(icon.center().y()), QStringLiteral("click"), button});
            });
        };
        const auto waitForWindow = [&](const QString& title) {
            return OwnXServer::onDisplay(x.display(),
                                         [&] { return X11Desktop::waitForWindow(title); });
        };

        // Left click: the status window.
        QVERIFY(click(QStringLiteral("1")));
        QVERIFY(waitForWindow(QCoreApplication::translate("MenuBarWindow", "Tovani Status")));
        OwnXServer::onDisplay(x.display(), [] {
            return X11Desktop::xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        });

        // Right click: the panel's own menu, below the icon; its second item shows Tovani.
        const QImage beforeMenu = screen();
        QVERIFY(click(QStringLiteral("3")));
        QRect menu;
        QTRY_VERIFY((menu = changed(beforeMenu, screen(), QRect(0, 26, 1280, 300))).height() > 100);
        QVERIFY(OwnXServer::onDisplay(x.display(), [] {
            return X11Desktop::xdotool({QStringLiteral("key"), QStringLiteral("Down"),
                                        QStringLiteral("Down"), QStringLiteral("Return")});
        }));
        QVERIFY(waitForWindow(QStringLiteral("Tovani")));

        // The panel restarts: the icon is back in it.
        panel.stopPanel();
        QVERIFY(panel.startPanel());
        QVERIFY(bus.waitForName(watcherName));
        QTRY_VERIFY_WITH_TIMEOUT(changed(empty, screen(), strip) == icon, 10000);
        QVERIFY(tovani.quit());
    }
};

QTEST_GUILESS_MAIN(TestAppPanels)
#include "tst_apppanels.moc"
