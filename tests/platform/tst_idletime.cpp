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
// How often the idle monitor mock was asked a method.
qsizetype mutterCalls(const QDBusConnection& connection, const QString& method) {
    return MockQueries::methodCalls(connection, MutterIdleTime::service, MutterIdleTime::path,
                                    method)
        .size();
}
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

    // The server's alarms: when the idle time reaches the threshold, and at the next input,
    // every time; setting the same threshold again only hands the alarm to someone else.
    void x11IdleAlarms() {
        X11Connection::setAllowed(true);
        QTRY_VERIFY2_WITH_TIMEOUT(X11Connection::display(),
                                  "needs an X server (run under scripts/test-env.sh)", 15000);
        PrivateBus bus;
        LinuxIdleTime idle(x11Session, bus.connect("s"), bus.connect("y"));
        int alarms = 0;
        QVERIFY(xdotool({"mousemove_relative", "--", "1", "1"}));
        QVERIFY(idle.setIdleAlarm(0.5, [&] { ++alarms; }));
        QTRY_COMPARE(alarms, 1);
        QVERIFY(*idle.secondsSinceLastInput() >= 0.5);
        QVERIFY(xdotool({"key", "shift"}));
        QTRY_COMPARE(alarms, 2);
        QVERIFY(*idle.secondsSinceLastInput() < 0.5);
        QTRY_COMPARE(alarms, 3);

        int other = 0;
        QVERIFY(idle.setIdleAlarm(0.5, [&] { ++other; }));
        QVERIFY(xdotool({"key", "shift"}));
        QTRY_COMPARE(other, 1);
        QCOMPARE(alarms, 3);
        QVERIFY(idle.setIdleAlarm(std::nullopt, {}));
        X11Connection::setAllowed(false);
    }

    // Outside X11 there are no alarms: the engine polls.
    void noAlarmsOutsideX11() {
        PrivateBus bus;
        LinuxIdleTime idle(noSession, bus.connect("s"), bus.connect("y"));
        QVERIFY(!idle.setIdleAlarm(1.0, [] {}));
    }

    // The idle monitor as a plain mock: GetIdletime says 42.5 s, the idle watch is 7, the
    // user-active watch 8 and runs `onActiveWatch` as it is added.
    static bool startPlainMutter(PrivateBus& bus, const QDBusConnection& connection,
                                 const QString& onActiveWatch = {}) {
        if (!bus.startPlainMock(MutterIdleTime::service, MutterIdleTime::path,
                                MutterIdleTime::interface))
            return false;
        for (const QVariantList& method : {
                 QVariantList{"GetIdletime", "", "t", "ret = dbus.UInt64(42500)"},
                 QVariantList{"AddIdleWatch", "t", "u", "ret = dbus.UInt32(7)"},
                 QVariantList{"AddUserActiveWatch", "", "u",
                              onActiveWatch + "\nret = dbus.UInt32(8)"},
             }) {
            const QDBusMessage added =
                connection.call(mockCall(MutterIdleTime::service, MutterIdleTime::path, "AddMethod",
                                         QVariantList{""} + method));
            if (added.type() != QDBusMessage::ReplyMessage)
                return false;
        }
        return true;
    }

    // GNOME's monitor is read once, then followed through its watches: a query never calls it.
    void mutterIdleMonitor() {
        PrivateBus bus;
        QVERIFY(bus.isRunning());
        QDBusConnection connection = bus.connect("mutter");
        QVERIFY(startPlainMutter(bus, connection));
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
        QCOMPARE(mutterCalls(connection, "GetIdletime"), 1);
        QCOMPARE(mutterCalls(connection, "AddUserActiveWatch"), 2);
    }

    // The bus library can hand over a watch's signal before the reply that names the watch:
    // the user coming back in that gap still counts.
    void mutterWatchFiresBeforeItsReply() {
        PrivateBus bus;
        QVERIFY(bus.isRunning());
        QDBusConnection connection = bus.connect("mutter");
        QVERIFY(startPlainMutter(bus, connection,
                                 "self.EmitSignal('" + MutterIdleTime::interface +
                                     "', 'WatchFired', 'u', [dbus.UInt32(8)])"));

        FakeClock clock;
        LinuxIdleTime idle(noSession, connection, bus.connect("no-logind"), nullptr, clock);
        QTRY_COMPARE(idle.secondsSinceLastInput(), std::optional(0.0));
        clock.advance(3);
        QCOMPARE(idle.secondsSinceLastInput(), std::optional(0.0));
    }

    // On GNOME the monitor's two watches raise the alarm at any threshold: at the idle watch
    // itself when the threshold lies within it, else at the moment it names; then at the next
    // input, through the user-active watch it asks for. Nothing polls in between.
    void mutterIdleAlarm_data() {
        QTest::addColumn<double>("threshold");
        QTest::addColumn<double>("afterWatch"); // seconds from the idle watch to the alarm
        QTest::newRow("beyond the watch") << 5.0 << 4.0;
        QTest::newRow("at the watch") << 1.0 << 0.0;
        QTest::newRow("within the watch") << 0.5 << 0.0;
    }
    void mutterIdleAlarm() {
        QFETCH(double, threshold);
        QFETCH(double, afterWatch);
        PrivateBus bus;
        QVERIFY(bus.isRunning());
        QVERIFY(bus.startMutterIdleMonitor());
        QDBusConnection connection = bus.connect("mutter");
        const auto setIdletime = [&](qulonglong ms) {
            const QDBusMessage reply = connection.call(
                mockCall(MutterIdleTime::service, MutterIdleTime::path, "SetIdletime", {ms}));
            QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
        };

        FakeClock clock;
        LinuxIdleTime idle(noSession, connection, bus.connect("no-logind"), nullptr, clock);
        int alarms = 0;
        QVERIFY(!idle.setIdleAlarm(threshold, [&] { ++alarms; })); // not read yet
        QSignalSpy updated(&idle.mutter(), &MutterIdleTime::updated);
        QVERIFY(updated.wait());
        QVERIFY(idle.setIdleAlarm(threshold, [&] { ++alarms; }));
        QVERIFY(!idle.mutter().alarm().dueAt());

        const qsizetype activeWatches = mutterCalls(connection, "AddUserActiveWatch");
        setIdletime(1000); // the idle watch
        QVERIFY(updated.wait());
        if (afterWatch > 0) {
            QCOMPARE(alarms, 0);
            QCOMPARE(idle.mutter().alarm().dueAt(), std::optional(clock.now() + afterWatch));
            clock.advance(afterWatch);
            idle.mutter().alarm().update(); // its timer
        }
        QCOMPARE(alarms, 1);
        QVERIFY(*idle.secondsSinceLastInput() >= threshold);

        // Input counts only once the monitor holds the user-active watch it asks for.
        QTRY_VERIFY(mutterCalls(connection, "AddUserActiveWatch") > activeWatches);
        setIdletime(0); // input: the user-active watch
        QTRY_COMPARE(alarms, 2);
        QCOMPARE(idle.secondsSinceLastInput(), std::optional(0.0));
        // Cleared, the next spell passes in silence.
        QVERIFY(idle.setIdleAlarm(std::nullopt, {}));
        setIdletime(1000);
        QVERIFY(updated.wait());
        clock.advance(60);
        QVERIFY(!idle.mutter().alarm().dueAt());
        setIdletime(0);
        QVERIFY(updated.wait());
        QCOMPARE(alarms, 2);
        QCOMPARE(mutterCalls(connection, "GetIdletime"), 1);
        QCOMPARE(mutterCalls(connection, "AddIdleWatch"), 1);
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
