#include "dbusmockfixture.h"
#include "linuxidletime.h"
#include "x11connection.h"
#include "xdotool.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QTest>
#include <time.h>

// The idle-time sources: the X server's count under Xvfb, GNOME's idle monitor and logind's
// hint as python3-dbusmock services on a private bus.
class TestIdleTime : public QObject {
    Q_OBJECT

    static QDBusMessage mockCall(const QString& service, const QString& path, const QString& method,
                                 const QVariantList& args) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            service, path, QStringLiteral("org.freedesktop.DBus.Mock"), method);
        call.setArguments(args);
        return call;
    }

private slots:
    void x11IdleGrowsAndResetsOnInput() {
        X11Connection::setAllowed(true);
        if (!X11Connection::display())
            QSKIP("needs an X server (run under scripts/test-env.sh)");
        LinuxIdleTime idle;
        QVERIFY(xdotool({"mousemove_relative", "--", "1", "1"}));
        const double first = idle.secondsSinceLastInput();
        QCOMPARE(idle.lastBackend(), LinuxIdleTime::Backend::x11);
        QVERIFY(first < 1.0);
        QTRY_VERIFY(idle.secondsSinceLastInput() > first + 0.3);
        const double grown = idle.secondsSinceLastInput();
        QVERIFY(xdotool({"key", "shift"}));
        QVERIFY(idle.secondsSinceLastInput() < grown);
        X11Connection::setAllowed(false);
    }

    void mutterIdleMonitor() {
        PrivateBus bus;
        QVERIFY(bus.isRunning());
        QVERIFY(bus.startPlainMock(MutterIdleTime::service, MutterIdleTime::path,
                                   "org.gnome.Mutter.IdleMonitor"));
        QDBusConnection connection = bus.connect("mutter");
        QDBusMessage added =
            connection.call(mockCall(MutterIdleTime::service, MutterIdleTime::path, "AddMethod",
                                     {"", "GetIdletime", "", "t", "ret = dbus.UInt64(42500)"}));
        QCOMPARE(added.type(), QDBusMessage::ReplyMessage);

        QDBusConnection noSystemBus = bus.connect("no-logind"); // nothing answers there
        LinuxIdleTime idle(connection, noSystemBus);
        QCOMPARE(idle.secondsSinceLastInput(), 42.5);
        QCOMPARE(idle.lastBackend(), LinuxIdleTime::Backend::mutter);

        // A monitor that fails its answer leaves the question to the next source.
        connection.call(
            mockCall(MutterIdleTime::service, MutterIdleTime::path, "AddMethod",
                     {"", "GetIdletime", "", "t", "raise dbus.exceptions.DBusException('gone')"}));
        QCOMPARE(idle.secondsSinceLastInput(), 0.0);
        QCOMPARE(idle.lastBackend(), LinuxIdleTime::Backend::none);
    }

    void logindIdleHint() {
        PrivateBus bus;
        QVERIFY(bus.isRunning());
        QVERIFY(bus.startTemplate("logind", true, "org.freedesktop.login1"));
        QDBusConnection connection = bus.connect("logind");
        const QString manager = "/org/freedesktop/login1";
        QDBusMessage reply =
            connection.call(mockCall("org.freedesktop.login1", manager, "AddSession",
                                     {"auto", "seat0", 1000u, "user", true}));
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);

        LogindIdleTime logind(connection);
        QCOMPARE(logind.query(), 0.0); // hint off: the user is there

        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        const qulonglong since = qulonglong(ts.tv_sec - 90) * 1000000ull;
        const QString session = LogindIdleTime::sessionPath;
        reply = connection.call(
            mockCall("org.freedesktop.login1", session, "UpdateProperties",
                     {"org.freedesktop.login1.Session",
                      QVariantMap{{"IdleHint", true}, {"IdleSinceHintMonotonic", since}}}));
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
        const auto idle = logind.query();
        QVERIFY(idle);
        QVERIFY2(*idle >= 90.0 && *idle < 95.0, qPrintable(QString::number(*idle)));

        LinuxIdleTime chooser(bus.connect("no-mutter"), connection);
        QVERIFY(chooser.secondsSinceLastInput() >= 90.0);
        QCOMPARE(chooser.lastBackend(), LinuxIdleTime::Backend::logind);
    }
};

QTEST_GUILESS_MAIN(TestIdleTime)
#include "tst_idletime.moc"
