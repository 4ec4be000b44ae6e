// The real program's windows on the test's X server with a real window manager: when they open,
// which tab the settings window shows, closing and showing again, places kept across restarts,
// the task-bar state, and the look following the desktop.
#include "dbusmockfixture.h"
#include "mockqueries.h"
#include "tovaniprocess.h"
#include "translations.h"
#include "x11desktop.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QTest>

namespace {
const QString mainTitle = QStringLiteral("Tovani");
// In the language the program runs in, the test's own (initTestCase installs the catalogue).
QString settingsTitle() {
    return QCoreApplication::translate("SettingsWindow", "Tovani Settings");
}
const QVariantMap seenBefore{{QStringLiteral("hasCompletedOnboarding"), true}};

// The tab the settings window shows: the tab bar's icons, left to right, are the clusters of
// ink in its icon rows; the shown tab's icon is the only one in the accent colour.
int shownTab(const QImage& window) {
    const int bandTop = 12;
    const int bandBottom = 36;
    const QColor background = window.pixelColor(2, 2);
    QList<QPair<int, bool>> columns; // x, and whether it holds accent-coloured ink
    for (int x = 0; x < window.width(); ++x) {
        bool ink = false;
        bool accent = false;
        for (int y = bandTop; y < bandBottom; ++y) {
            const QColor c = window.pixelColor(x, y);
            if (qAbs(c.lightness() - background.lightness()) > 40) {
                ink = true;
                accent =
                    accent || (c.hsvSaturation() > 120 && c.hsvHue() >= 15 && c.hsvHue() <= 45);
            }
        }
        if (ink)
            columns.append({x, accent});
    }
    int icon = -1;
    int shown = -1;
    int last = -100;
    for (const auto& [x, accent] : columns) {
        if (x - last > 8)
            ++icon;
        last = x;
        if (accent)
            shown = shown < 0 || shown == icon ? icon : -2;
    }
    return icon == 6 ? shown : -1;
}

// The session's state as scripts read it.
QString sessionState(PrivateBus& bus) {
    QDBusMessage get = QDBusMessage::createMethodCall(
        QStringLiteral("app.tovani.Tovani"), QStringLiteral("/app/tovani/Tovani"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("app.tovani.Session") << QStringLiteral("State");
    const QDBusMessage reply = bus.connect(QStringLiteral("state")).call(get);
    return reply.arguments().isEmpty()
               ? QString()
               : reply.arguments().first().value<QDBusVariant>().variant().toString();
}

int lightness(const QImage& window) {
    return QColor(window.pixel(window.width() / 2, window.height() - 20)).lightness();
}
} // namespace

class TestAppWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        Translations::install();
        QVERIFY(m_desktop.start());
    }

    void theFirstLaunchOpensTheMainWindowAndLaterOnesDoNot() {
        PrivateBus bus;
        QVERIFY(bus.startTrayHost());
        TovaniProcess tovani(bus.address(), QStringLiteral("xcb"));
        QVERIFY(tovani.launch());
        const auto main = X11Desktop::waitForWindow(mainTitle);
        QVERIFY(main);
        QCOMPARE(tovani.setting(QStringLiteral("hasCompletedOnboarding")).toBool(), true);
        // Without a task-bar entry, the default.
        QVERIFY(X11Desktop::atoms(*main, QStringLiteral("_NET_WM_STATE"))
                    .contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")));
        QVERIFY(tovani.quit());

        QVERIFY(tovani.launch());
        QVERIFY(!tovani.hasWindowModule());
        QVERIFY(X11Desktop::visibleWindows(mainTitle).isEmpty());
        // Asked for by a second launch or the launcher, it comes.
        QVERIFY(tovani.activate());
        QVERIFY(X11Desktop::waitForWindow(mainTitle));
        QVERIFY(tovani.quit());

        // With a task-bar entry, every launch opens it.
        tovani.setSettings({{QStringLiteral("hideDockIcon"), false}});
        QVERIFY(tovani.launch());
        const auto again = X11Desktop::waitForWindow(mainTitle);
        QVERIFY(again);
        QVERIFY(!X11Desktop::atoms(*again, QStringLiteral("_NET_WM_STATE"))
                     .contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")));
        QVERIFY(tovani.quit());
    }

    void settingsOpenOnTheAskedTabAndClosingOnlyHides() {
        PrivateBus bus;
        QVERIFY(bus.startTrayHost());
        TovaniProcess tovani(bus.address(), QStringLiteral("xcb"));
        tovani.setSettings(seenBefore);
        QVERIFY(tovani.launch());
        QVERIFY(tovani.action(QStringLiteral("show-settings"), {QStringLiteral("schedule")}));
        const auto settings = X11Desktop::waitForWindow(settingsTitle());
        QVERIFY(settings);
        QCOMPARE(X11Desktop::geometry(*settings).size(), QSize(600, 500));
        QTRY_COMPARE(shownTab(X11Desktop::capture(*settings)), 3);
        // Shown on request means in front with the keyboard focus.
        QTRY_COMPARE(X11Desktop::activeWindow(), *settings);

        // Closed through the window manager, then shown with no tab: the same window, the same
        // tab.
        QVERIFY(X11Desktop::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                                     QString::number(*settings)}));
        QVERIFY(X11Desktop::xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")}));
        QTRY_VERIFY(!X11Desktop::isMapped(*settings));
        QVERIFY(tovani.action(QStringLiteral("show-settings")));
        QTRY_VERIFY(X11Desktop::isMapped(*settings));
        QCOMPARE(X11Desktop::visibleWindows(settingsTitle()), QList<quint64>{*settings});
        QTRY_COMPARE(shownTab(X11Desktop::capture(*settings)), 3);

        // An unknown tab name keeps the last one; a known one switches.
        QVERIFY(tovani.action(QStringLiteral("show-settings"), {QStringLiteral("nonsense")}));
        QTRY_COMPARE(shownTab(X11Desktop::capture(*settings)), 3);
        QVERIFY(tovani.action(QStringLiteral("show-settings"), {QStringLiteral("about")}));
        QTRY_COMPARE(shownTab(X11Desktop::capture(*settings)), 6);
        QVERIFY(tovani.quit());
    }

    // Once the last window has closed, the windows are destroyed (with the toolkit's memory
    // behind them); asked for again, they are made anew on the tab left, and still follow
    // requests, while the session runs on untouched.
    void closedWindowsAreReleasedAndComeBackAsTheyWereLeft() {
        PrivateBus bus;
        QVERIFY(bus.startTrayHost());
        TovaniProcess tovani(bus.address(), QStringLiteral("xcb"));
        tovani.setSettings(seenBefore);
        tovani.setEnvironment(QStringLiteral("TOVANI_WINDOW_RELEASE_MS"), QStringLiteral("0"));
        QVERIFY(tovani.launch());
        QVERIFY(tovani.action(QStringLiteral("toggle")));
        QTRY_COMPARE(sessionState(bus), QStringLiteral("active"));
        QVERIFY(tovani.action(QStringLiteral("show-settings"), {QStringLiteral("schedule")}));
        const auto settings = X11Desktop::waitForWindow(settingsTitle());
        QVERIFY(settings);
        QTRY_COMPARE(shownTab(X11Desktop::capture(*settings)), 3);
        QVERIFY(X11Desktop::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                                     QString::number(*settings)}));
        QVERIFY(X11Desktop::xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")}));
        QTRY_VERIFY(!X11Desktop::exists(*settings));

        QVERIFY(tovani.action(QStringLiteral("show-settings")));
        const auto again = X11Desktop::waitForWindow(settingsTitle());
        QVERIFY(again);
        QVERIFY(*again != *settings);
        QTRY_COMPARE(shownTab(X11Desktop::capture(*again)), 3);
        QVERIFY(tovani.action(QStringLiteral("show-settings"), {QStringLiteral("about")}));
        QTRY_COMPARE(shownTab(X11Desktop::capture(*again)), 6);
        QVERIFY(tovani.action(QStringLiteral("show-main")));
        QVERIFY(X11Desktop::waitForWindow(mainTitle));
        QCOMPARE(sessionState(bus), QStringLiteral("active"));
        QVERIFY(tovani.quit());
    }

    void theCommandLineOpensTheSettingsOnTheAskedTab() {
        PrivateBus bus;
        TovaniProcess tovani(bus.address(), QStringLiteral("xcb"));
        tovani.setSettings(seenBefore);
        QVERIFY(tovani.launch());
        QCOMPARE(tovani.run({QStringLiteral("--settings=schedule")}), 0);
        const auto settings = X11Desktop::waitForWindow(settingsTitle());
        QVERIFY(settings);
        QTRY_COMPARE(shownTab(X11Desktop::capture(*settings)), 3);
        QCOMPARE(tovani.run({QStringLiteral("--settings=automation")}), 0);
        QTRY_COMPARE(shownTab(X11Desktop::capture(*settings)), 4);
        QCOMPARE(tovani.run({QStringLiteral("--settings=permissions")}), 0);
        QTRY_COMPARE(shownTab(X11Desktop::capture(*settings)), 5);
        QCOMPARE(tovani.run({QStringLiteral("--show")}), 0);
        QVERIFY(X11Desktop::waitForWindow(mainTitle));
        QVERIFY(tovani.quit());
    }

    void aMovedWindowOpensAtItsPlaceAfterARestart() {
        PrivateBus bus;
        QVERIFY(bus.startTrayHost());
        TovaniProcess tovani(bus.address(), QStringLiteral("xcb"));
        tovani.setSettings(seenBefore);
        QVERIFY(tovani.launch());
        QVERIFY(tovani.action(QStringLiteral("show-main")));
        const auto main = X11Desktop::waitForWindow(mainTitle);
        QVERIFY(main);
        const QRect first = X11Desktop::geometry(*main);
        QVERIFY(X11Desktop::xdotool({QStringLiteral("windowmove"), QString::number(*main),
                                     QStringLiteral("100"), QStringLiteral("60")}));
        QTRY_VERIFY(X11Desktop::geometry(*main).topLeft() != first.topLeft());
        const QRect moved = X11Desktop::geometry(*main);
        QTRY_VERIFY(QFile::exists(tovani.statePath(QStringLiteral("windows.conf"))));
        QVERIFY(tovani.quit());

        QVERIFY(tovani.launch());
        QVERIFY(tovani.action(QStringLiteral("show-main")));
        const auto reopened = X11Desktop::waitForWindow(mainTitle);
        QVERIFY(reopened);
        QTRY_COMPARE(X11Desktop::geometry(*reopened), moved);
        QVERIFY(tovani.quit());
    }

    // Under focus-stealing prevention a window comes forward only with the desktop's proof that
    // the user asked: the startup id a launcher gives a launch, or the platform data of its
    // D-Bus activation. Both reach the window as its startup id, which the window manager ties
    // to the launch.
    void windowsComeForwardWithTheDesktopsToken() {
        PrivateBus bus;
        QVERIFY(bus.startTrayHost());
        TovaniProcess tovani(bus.address(), QStringLiteral("xcb"));
        tovani.setSettings(seenBefore);
        QVERIFY(tovani.launch());

        // A second launch from the menu: `tovani --show` with the launcher's startup id.
        TovaniProcess second(bus.address(), QStringLiteral("xcb"));
        second.setEnvironment(QStringLiteral("DESKTOP_STARTUP_ID"),
                              QStringLiteral("launcher-42-test_TIME4242"));
        QCOMPARE(second.run({QStringLiteral("--show")}), 0);
        const auto main = X11Desktop::waitForWindow(mainTitle);
        QVERIFY(main);
        QTRY_COMPARE(X11Desktop::property(*main, QStringLiteral("_NET_STARTUP_ID")),
                     QStringLiteral("\"launcher-42-test_TIME4242\""));

        // The launcher's D-Bus activation of the running Tovani: the settings.
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("app.tovani.Tovani"), QStringLiteral("/app/tovani/Tovani"),
            QStringLiteral("org.freedesktop.Application"), QStringLiteral("ActivateAction"));
        call.setArguments({QStringLiteral("show-settings"), QVariantList(),
                           QVariantMap{{QStringLiteral("desktop-startup-id"),
                                        QStringLiteral("launcher-43-test_TIME4343")}}});
        QCOMPARE(bus.connect(QStringLiteral("launcher")).call(call).type(),
                 QDBusMessage::ReplyMessage);
        const auto settings = X11Desktop::waitForWindow(settingsTitle());
        QVERIFY(settings);
        QTRY_COMPARE(X11Desktop::property(*settings, QStringLiteral("_NET_STARTUP_ID")),
                     QStringLiteral("\"launcher-43-test_TIME4343\""));
        QVERIFY(tovani.quit());
    }

    void theLookFollowsTheDesktopLive() {
        PrivateBus bus;
        QVERIFY(bus.startTrayHost());
        const QString portal = QStringLiteral("org.freedesktop.portal.Desktop");
        const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
        const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
        QDBusConnection connection = bus.connect(QStringLiteral("portal"));
        QVERIFY(bus.startPlainMock(portal, path, settingsInterface));
        QVERIFY(MockQueries::addMethod(
            connection, portal, path, settingsInterface, QStringLiteral("Read"),
            QStringLiteral("ss"), QStringLiteral("v"),
            QStringLiteral("ret = {'color-scheme': dbus.UInt32(1, variant_level=2), "
                           "'enable-animations': dbus.Boolean(True, variant_level=2)}[args[1]]")));

        TovaniProcess tovani(bus.address(), QStringLiteral("xcb"));
        tovani.setSettings(seenBefore);
        QVERIFY(tovani.launch());
        QVERIFY(tovani.action(QStringLiteral("show-main")));
        const auto main = X11Desktop::waitForWindow(mainTitle);
        QVERIFY(main);
        QTRY_VERIFY(lightness(X11Desktop::capture(*main)) < 80);

        QDBusMessage change = QDBusMessage::createMethodCall(
            portal, path, QStringLiteral("org.freedesktop.DBus.Mock"),
            QStringLiteral("EmitSignal"));
        change.setArguments(
            {settingsInterface, QStringLiteral("SettingChanged"), QStringLiteral("ssv"),
             QVariantList{QStringLiteral("org.freedesktop.appearance"),
                          QStringLiteral("color-scheme"), QVariant::fromValue(QDBusVariant(2u))}});
        QCOMPARE(connection.call(change).type(), QDBusMessage::ReplyMessage);
        QTRY_VERIFY(lightness(X11Desktop::capture(*main)) > 180);
        QVERIFY(tovani.quit());
    }

private:
    X11Desktop m_desktop;
};

QTEST_GUILESS_MAIN(TestAppWindows)
#include "tst_appwindows.moc"
