// The real program's tray icon on the test's X server with a real window manager: taken by a
// StatusNotifierWatcher whenever one runs, the popups it opens, its label during a session, the
// XEmbed icon where only an X11 tray exists, and the main window where there is no tray at all.
#include "dbusmenutypes.h"
#include "dbusmockfixture.h"
#include "statusnotifierprobe.h"
#include "testtray.h"
#include "testwatcher.h"
#include "tovaniprocess.h"
#include "translations.h"
#include "x11desktop.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QFile>
#include <QTest>

namespace {
// The program's texts in the language it runs in, which is the test's own: initTestCase
// installs the same catalogue.
QString statusTitle() {
    return QCoreApplication::translate("MenuBarWindow", "Tovani Status");
}
QString menuTitle() {
    return QCoreApplication::translate("TrayMenuWindow", "Tovani Menu");
}
// The icon's title for a state of the session ("Active"): "Tovani, Active".
QString trayTitle(const char* state) {
    return QCoreApplication::translate("MenuBarLabel", "Tovani, %1")
        .arg(QCoreApplication::translate("SessionStatus", state));
}
QString command(const char* title) {
    return QCoreApplication::translate("AppCommands", title);
}
// The name of the X11 tray icon's window, the same in every language.
const QString iconTitle = QStringLiteral("Tovani tray icon");
const QVariantMap seenBefore{{QStringLiteral("hasCompletedOnboarding"), true},
                             {QStringLiteral("mode"), QStringLiteral("keepAwake")}};

// The Qt libraries the process has mapped.
QStringList qtLibraries(qint64 pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    QStringList found;
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(maps unreadable)")};
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype at = line.indexOf("/libQt6");
        if (at < 0)
            continue;
        const QString name = QString::fromUtf8(line.mid(at + 1).split('.').first());
        if (!found.contains(name))
            found << name;
    }
    return found;
}

bool isVisible(const QString& title) {
    return !X11Desktop::visibleWindows(title).isEmpty();
}

// Tovani whose icon a watcher of the test's own takes, as a panel's would.
struct Watched {
    PrivateBus bus;
    TestWatcher watcher{bus.address()};
    TovaniProcess tovani{bus.address(), QStringLiteral("xcb")};

    // Launches it with `settings` once the watcher runs: the icon's bus name once it has
    // registered, empty when something failed.
    QString launch(const QVariantMap& settings = seenBefore) {
        tovani.setSettings(settings);
        if (!watcher.start() || !tovani.launch() ||
            !QTest::qWaitFor([this] { return !watcher.registrations().isEmpty(); }, 10000))
            return {};
        return watcher.registrations().first();
    }
};
} // namespace

class TestAppTray : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        Translations::install();
        QVERIFY(m_desktop.start());
    }

    void theWatcherTakesTheIconAndClicksOpenThePopups() {
        Watched w;
        const QString item = w.launch();
        QVERIFY(!item.isEmpty());
        TovaniProcess& tovani = w.tovani;
        StatusNotifierProbe probe(w.bus.connect(QStringLiteral("host")), item);
        QCOMPARE(probe.stringProperty(QStringLiteral("Id")), QStringLiteral("tovani"));
        QCOMPARE(probe.toolTipTitle(), trayTitle("Inactive"));
        // Idle in the tray: no widget, QML or Qt Quick library.
        const QStringList libraries = qtLibraries(tovani.pid());
        for (const char* heavy : {"libQt6Widgets", "libQt6Qml", "libQt6Quick"})
            QVERIFY2(!libraries.contains(QLatin1String(heavy)), qPrintable(libraries.join(' ')));

        // Left click: the status window below the point clicked, with the focus; again: gone.
        QVERIFY(probe.call(QStringLiteral("Activate"), {1000, 5}));
        const auto status = X11Desktop::waitForWindow(statusTitle());
        QVERIFY(status);
        const QRect placed = X11Desktop::geometry(*status);
        QCOMPARE(placed.width(), 290);
        QCOMPARE(placed.left(), 1000 - 145);
        QVERIFY(placed.top() > 5 && placed.top() < 20);
        QTRY_COMPARE(X11Desktop::activeWindow(), *status);
        QVERIFY(probe.call(QStringLiteral("Activate"), {1000, 5}));
        QTRY_VERIFY(!X11Desktop::isMapped(*status));

        // Right click: the context menu at the point; Escape closes it.
        QVERIFY(probe.call(QStringLiteral("ContextMenu"), {600, 5}));
        const auto menu = X11Desktop::waitForWindow(menuTitle());
        QVERIFY(menu);
        QTRY_COMPARE(X11Desktop::activeWindow(), *menu);
        QVERIFY(X11Desktop::xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
        QTRY_VERIFY(!X11Desktop::isMapped(*menu));

        // The status window closes when another window takes the focus.
        QVERIFY(probe.call(QStringLiteral("Activate"), {1000, 5}));
        QTRY_VERIFY(X11Desktop::isMapped(*status));
        QTRY_COMPARE(X11Desktop::activeWindow(), *status);
        QVERIFY(tovani.action(QStringLiteral("show-main")));
        QVERIFY(X11Desktop::waitForWindow(QStringLiteral("Tovani")));
        QTRY_VERIFY(!X11Desktop::isMapped(*status));

        // Middle click starts a session.
        QVERIFY(probe.call(QStringLiteral("SecondaryActivate"), {1000, 5}));
        QTRY_COMPARE(probe.toolTipTitle(), trayTitle("Active"));
        QVERIFY(tovani.quit());
    }

    // Hosts that draw the menu themselves (xfce4-panel, waybar, Plasma) find it where the item
    // says, read it over com.canonical.dbusmenu and send the click back: it runs the command.
    void hostsDrawTheContextMenuFromDBusMenu() {
        Watched w;
        const QString item = w.launch();
        QVERIFY(!item.isEmpty());
        TovaniProcess& tovani = w.tovani;
        QDBusConnection host = w.bus.connect(QStringLiteral("host"));
        DBusMenuTypes::registerTypes();

        QDBusMessage get = QDBusMessage::createMethodCall(
            item, QStringLiteral("/StatusNotifierItem"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("Menu");
        const QDBusMessage menuPath = host.call(get);
        QCOMPARE(menuPath.type(), QDBusMessage::ReplyMessage);
        const QString path = qdbus_cast<QDBusObjectPath>(
                                 menuPath.arguments().first().value<QDBusVariant>().variant())
                                 .path();
        QCOMPARE(path, QStringLiteral("/MenuBar"));

        const auto menuCall = [&](const QString& method, const QVariantList& args) {
            QDBusMessage message = QDBusMessage::createMethodCall(
                item, path, QStringLiteral("com.canonical.dbusmenu"), method);
            message.setArguments(args);
            return host.call(message);
        };
        const QDBusMessage layoutReply =
            menuCall(QStringLiteral("GetLayout"), {0, -1, QStringList()});
        QCOMPARE(layoutReply.type(), QDBusMessage::ReplyMessage);
        DBusMenuLayoutItem root;
        layoutReply.arguments().at(1).value<QDBusArgument>() >> root;
        int show = -1;
        QStringList labels;
        for (const DBusMenuLayoutItem& entry : root.children) {
            const QString label = entry.properties.value(QStringLiteral("label")).toString();
            labels << label;
            if (label == command("Show Tovani"))
                show = entry.id;
        }
        QVERIFY2(labels.contains(command("Quit Tovani")), qPrintable(labels.join(", ")));
        QVERIFY(show > 0);

        QVERIFY(!isVisible(QStringLiteral("Tovani")));
        QCOMPARE(menuCall(QStringLiteral("Event"), {show, QStringLiteral("clicked"),
                                                    QVariant::fromValue(QDBusVariant(0)), 0u})
                     .type(),
                 QDBusMessage::ReplyMessage);
        QVERIFY(X11Desktop::waitForWindow(QStringLiteral("Tovani")));
        QVERIFY(tovani.quit());
    }

    // A click anywhere outside a popup closes it, also where the click gives no other window
    // the focus (the desktop's background), and so also for a popup the desktop never gave the
    // focus. Escape closes it too.
    void aClickElsewhereClosesThePopups() {
        Watched w;
        const QString item = w.launch();
        QVERIFY(!item.isEmpty());
        TovaniProcess& tovani = w.tovani;
        StatusNotifierProbe probe(w.bus.connect(QStringLiteral("host")), item);
        const auto clickAt = [](int x, int y) {
            return X11Desktop::xdotool({QStringLiteral("mousemove"), QString::number(x),
                                        QString::number(y), QStringLiteral("click"),
                                        QStringLiteral("1")});
        };
        for (const QString& method : {QStringLiteral("Activate"), QStringLiteral("ContextMenu")}) {
            QVERIFY(probe.call(method, {1000, 5}));
            const auto popup = X11Desktop::waitForWindow(
                method == QLatin1String("Activate") ? statusTitle() : menuTitle());
            QVERIFY(popup);
            QTRY_COMPARE(X11Desktop::activeWindow(), *popup);
            // It holds the pointer and the keyboard, as a menu does: what closes it does not
            // depend on the focus, which focus-stealing prevention may keep from it.
            QTRY_VERIFY(X11Desktop::pointerIsGrabbed() && X11Desktop::keyboardIsGrabbed());
            QVERIFY(clickAt(200, 700));
            QTRY_VERIFY(!X11Desktop::isMapped(*popup));
            QTRY_VERIFY(!X11Desktop::pointerIsGrabbed() && !X11Desktop::keyboardIsGrabbed());
        }
        QVERIFY(tovani.quit());
    }

    // The status window shows the session's figures as they move, whatever else is open: here
    // nothing, and the tray's countdown off, so the window is all that watches the seconds.
    void theStatusWindowsFiguresMove_data() {
        QTest::addColumn<QVariantMap>("settings");
        QTest::newRow("keepAwake for an hour")
            << QVariantMap{{QStringLiteral("mode"), QStringLiteral("keepAwake")},
                           {QStringLiteral("sessionPreset"), QStringLiteral("hour1")}};
        QTest::newRow("jiggler, its next move")
            << QVariantMap{{QStringLiteral("mode"), QStringLiteral("jiggler")},
                           {QStringLiteral("intervalSeconds"), 600}};
    }
    void theStatusWindowsFiguresMove() {
        QFETCH(QVariantMap, settings);
        settings.insert(QStringLiteral("hasCompletedOnboarding"), true);
        settings.insert(QStringLiteral("activateOnLaunch"), true);
        Watched w;
        const QString item = w.launch(settings);
        QVERIFY(!item.isEmpty());
        TovaniProcess& tovani = w.tovani;
        StatusNotifierProbe probe(w.bus.connect(QStringLiteral("host")), item);
        QTRY_COMPARE(probe.toolTipTitle(), trayTitle("Active"));
        QVERIFY(probe.call(QStringLiteral("Activate"), {1000, 5}));
        const auto status = X11Desktop::waitForWindow(statusTitle());
        QVERIFY(status);
        QTRY_VERIFY(!X11Desktop::capture(*status).isNull());
        const QImage first = X11Desktop::capture(*status);
        // Nothing in the window moves but the figures: a second later it reads otherwise.
        QTRY_VERIFY_WITH_TIMEOUT(X11Desktop::capture(*status) != first, 4000);
        QVERIFY(tovani.quit());
    }

    // With the countdown on, the label reads the seconds to the next nudge, once a second.
    void theLabelCountsDownDuringAJigglerSession() {
        Watched w;
        const QString item = w.launch({{QStringLiteral("hasCompletedOnboarding"), true},
                                       {QStringLiteral("mode"), QStringLiteral("jiggler")},
                                       {QStringLiteral("intervalSeconds"), 30},
                                       {QStringLiteral("activateOnLaunch"), true},
                                       {QStringLiteral("showMenuBarCountdown"), true}});
        QVERIFY(!item.isEmpty());
        TovaniProcess& tovani = w.tovani;
        StatusNotifierProbe probe(w.bus.connect(QStringLiteral("host")), item);
        QTRY_VERIFY_WITH_TIMEOUT(probe.labels.size() >= 3, 10000);
        // Never more than the interval, and once a second down from it.
        for (const QString& label : std::as_const(probe.labels))
            QVERIFY2(label.isEmpty() || label <= QLatin1String("0:30"), qPrintable(label));
        const QStringList labels = probe.labels.mid(probe.labels.size() - 3);
        for (const QString& label : labels)
            QVERIFY2(label.startsWith(QLatin1String("0:")), qPrintable(label));
        QCOMPARE(labels[1].mid(2).toInt(), labels[0].mid(2).toInt() - 1);
        QCOMPARE(labels[2].mid(2).toInt(), labels[1].mid(2).toInt() - 1);
        QCOMPARE(probe.guides.last(), QStringLiteral("0:00"));
        QVERIFY(tovani.quit());
    }

    // Without any tray the main window stands in for the icon after the grace period; a watcher
    // that starts after that still gets the icon, and again after it restarts. The stand-in,
    // untouched, closes once the icon is shown.
    void withoutATrayTheMainWindowShowsAndALaterWatcherGetsTheIcon() {
        PrivateBus bus;
        TovaniProcess tovani(bus.address(), QStringLiteral("xcb"));
        tovani.setSettings(seenBefore);
        QVERIFY(tovani.launch());
        QVERIFY(!isVisible(QStringLiteral("Tovani")));
        QVERIFY(X11Desktop::waitForWindow(QStringLiteral("Tovani"), 20000));

        TestWatcher watcher(bus.address());
        QVERIFY(watcher.start());
        QTRY_COMPARE(watcher.registrations().size(), 1);
        QTRY_VERIFY(!isVisible(QStringLiteral("Tovani")));
        watcher.stop();
        QVERIFY(watcher.start());
        QTRY_COMPARE(watcher.registrations().size(), 2);
        QVERIFY(tovani.quit());
    }

    // Where only an X11 system tray exists, the icon docks there and opens the status window
    // below itself; once a watcher appears the icon moves to it.
    void anXEmbedTrayUntilAWatcherAppears() {
        TestTray tray;
        QVERIFY(tray.start());
        PrivateBus bus;
        TovaniProcess tovani(bus.address(), QStringLiteral("xcb"));
        tovani.setSettings(seenBefore);
        QVERIFY(tovani.launch());
        const auto icon = X11Desktop::waitForWindow(iconTitle);
        QVERIFY(icon);
        const QRect at = X11Desktop::geometry(*icon);
        QCOMPARE(at.size(), QSize(22, 22));
        QVERIFY(X11Desktop::xdotool({QStringLiteral("mousemove"), QString::number(at.center().x()),
                                     QString::number(at.center().y()), QStringLiteral("click"),
                                     QStringLiteral("1")}));
        const auto status = X11Desktop::waitForWindow(statusTitle());
        QVERIFY(status);
        const QRect placed = X11Desktop::geometry(*status);
        QVERIFY(placed.top() > at.bottom());
        QVERIFY(placed.right() <= 1280);
        QVERIFY(placed.left() <= at.left() && placed.right() >= at.right());

        TestWatcher watcher(bus.address());
        QVERIFY(watcher.start());
        QTRY_COMPARE(watcher.registrations().size(), 1);
        QTRY_VERIFY(!isVisible(iconTitle));
        QVERIFY(tovani.quit());
    }

private:
    X11Desktop m_desktop;
};

QTEST_GUILESS_MAIN(TestAppTray)
#include "tst_apptray.moc"
