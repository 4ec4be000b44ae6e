#include "dbusmockfixture.h"
#include "diagnostics.h"
#include "fakes.h"
#include "linuxidletime.h"
#include "mockqueries.h"
#include "x11connection.h"
#include "xdotool.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>

namespace {
const DesktopSession x11Session(DesktopSession::Kind::x11, QStringLiteral("test"));
const DesktopSession noSession(DesktopSession::Kind::none, QStringLiteral("test"));
} // namespace

// The idle-time sources: the X server's count under Xvfb, GNOME's idle monitor and logind's
// hint as python3-dbusmock services on a private bus. Time on the D-Bus sources is a fake
// monotonic clock; the answers arrive as real bus messages.
class TestIdleTime : public QObject {
    Q_OBJECT

    static QDBusMessage mockCall(const QString& service, const QString& path, const QString& method,
                                 const QVariantList& args) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            service, path, QStringLiteral("org.freedesktop.DBus.Mock"), method);
        call.setArguments(args);
        return call;
    }

    QStringList logLines;

private slots:
    void init() {
        logLines.clear();
        Diagnostics::setSinkForTesting([this](const QString& line) { logLines << line; });
    }
    void cleanup() { Diagnostics::setSinkForTesting({}); }

    void x11IdleGrowsAndResetsOnInput() {
        X11Connection::setAllowed(true);
        QTRY_VERIFY2_WITH_TIMEOUT(X11Connection::display(),
                                  "needs an X server (run under scripts/test-env.sh)", 15000);
        PrivateBus bus;
        LinuxIdleTime idle(x11Session, bus.connect("s"), bus.connect("y"));
        QVERIFY(xdotool({"mousemove_relative", "--", "1", "1"}));
        const auto first = idle.secondsSinceLastInput();
        QCOMPARE(idle.lastBackend(), LinuxIdleTime::Backend::x11);
        QVERIFY(first && *first < 1.0);
        QTRY_VERIFY(*idle.secondsSinceLastInput() > *first + 0.3);
        const double grown = *idle.secondsSinceLastInput();
        QVERIFY(xdotool({"key", "shift"}));
        QVERIFY(*idle.secondsSinceLastInput() < grown);
        X11Connection::setAllowed(false);
    }

    // GNOME's monitor is read once, then followed through its watches: a query never calls it.
    void mutterIdleMonitor() {
        PrivateBus bus;
        QVERIFY(bus.isRunning());
        QVERIFY(bus.startPlainMock(MutterIdleTime::service, MutterIdleTime::path,
                                   MutterIdleTime::interface));
        QDBusConnection connection = bus.connect("mutter");
        for (const QVariantList& method : {
                 QVariantList{"GetIdletime", "", "t", "ret = dbus.UInt64(42500)"},
                 QVariantList{"AddIdleWatch", "t", "u", "ret = dbus.UInt32(7)"},
                 QVariantList{"AddUserActiveWatch", "", "u", "ret = dbus.UInt32(8)"},
             }) {
            const QDBusMessage added =
                connection.call(mockCall(MutterIdleTime::service, MutterIdleTime::path, "AddMethod",
                                         QVariantList{""} + method));
            QCOMPARE(added.type(), QDBusMessage::ReplyMessage);
        }
        auto fire = [&](uint id) {
            const QDBusMessage emitted = connection.call(
                mockCall(MutterIdleTime::service, MutterIdleTime::path, "EmitSignal",
                         {MutterIdleTime::interface, "WatchFired", "u", QVariantList{id}}));
            QCOMPARE(emitted.type(), QDBusMessage::ReplyMessage);
        };

        FakeClock clock;
        LinuxIdleTime idle(noSession, connection, bus.connect("no-logind"), nullptr, clock);
        QSignalSpy updated(&idle.mutter(), &MutterIdleTime::updated);
        QVERIFY(updated.wait());
        QCOMPARE(idle.secondsSinceLastInput(), std::optional(42.5));
        QCOMPARE(idle.lastBackend(), LinuxIdleTime::Backend::mutter);
        clock.advance(10);
        QCOMPARE(idle.secondsSinceLastInput(), std::optional(52.5));

        fire(8); // the user is back
        QVERIFY(updated.wait());
        QCOMPARE(idle.secondsSinceLastInput(), std::optional(0.0));
        clock.advance(3);
        QCOMPARE(idle.secondsSinceLastInput(), std::optional(0.0));

        fire(7); // a second without input
        QVERIFY(updated.wait());
        clock.advance(4);
        QCOMPARE(idle.secondsSinceLastInput(), std::optional(5.0));
        // Only GetIdletime at the start was a question; the rest came as signals.
        const auto calls = [&](const QString& method) {
            return MockQueries::methodCalls(connection, MutterIdleTime::service,
                                            MutterIdleTime::path, method)
                .size();
        };
        QCOMPARE(calls("GetIdletime"), 1);
        QCOMPARE(calls("AddUserActiveWatch"), 2);
    }

    void logindIdleHint() {
        PrivateBus bus;
        QVERIFY(bus.isRunning());
        QVERIFY(bus.startTemplate("logind", true, "org.freedesktop.login1"));
        QDBusConnection connection = bus.connect("logind");
        const QString manager = "/org/freedesktop/login1";
        QDBusMessage reply = connection.call(mockCall(
            "org.freedesktop.login1", manager, "AddSession", {"c2", "seat0", 1000u, "user", true}));
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        const QString session = "/org/freedesktop/login1/session/c2";

        FakeClock clock;
        LinuxIdleTime idle(noSession, bus.connect("no-mutter"), connection, nullptr, clock);
        QSignalSpy updated(&idle.logind(), &LogindIdleTime::updated);
        idle.logind().follow(session);
        QVERIFY(updated.wait());
        QCOMPARE(idle.secondsSinceLastInput(), std::optional(0.0)); // hint off: user present
        QCOMPARE(idle.lastBackend(), LinuxIdleTime::Backend::logind);

        const qulonglong since = qulonglong(clock.t - 90) * 1000000ull;
        reply = connection.call(
            mockCall("org.freedesktop.login1", session, "UpdateProperties",
                     {"org.freedesktop.login1.Session",
                      QVariantMap{{"IdleHint", true}, {"IdleSinceHintMonotonic", since}}}));
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
        QTRY_COMPARE(idle.secondsSinceLastInput(), std::optional(90.0));
    }

    // Nothing answers: unknown, not 0, and said once.
    void noSourceIsUnknown() {
        PrivateBus bus;
        LinuxIdleTime idle(noSession, bus.connect("s"), bus.connect("y"));
        QCOMPARE(idle.secondsSinceLastInput(), std::nullopt);
        QCOMPARE(idle.secondsSinceLastInput(), std::nullopt);
        QCOMPARE(idle.lastBackend(), LinuxIdleTime::Backend::none);
        QCOMPARE(logLines.filter("idle time unknown").size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestIdleTime)
#include "tst_idletime.moc"
