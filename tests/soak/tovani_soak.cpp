// The real program driven for a long while against the mocks: toggles over D-Bus, sleep and
// wake, lock and unlock, and battery swings. Its resident memory, open file descriptors and
// D-Bus match rules are read after a warm-up and at the end; descriptors and match rules
// must not grow. TOVANI_SOAK_TOGGLES and TOVANI_SOAK_PAIRS set the counts.
#include "mockdesktop.h"
#include "mockqueries.h"
#include "tovaniprocess.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {
const QString login1 = QStringLiteral("org.freedesktop.login1");
const QString upower = QStringLiteral("org.freedesktop.UPower");
const QString upowerPath = QStringLiteral("/org/freedesktop/UPower");
const QString mockInterface = QStringLiteral("org.freedesktop.DBus.Mock");

struct Figures {
    qint64 rssKiB = 0;
    int fds = 0;
    int matchRules = 0;
};

// Blocks until the answer comes. An error reply or a timeout gives false, so callers can chain
// calls with && and stop at the first that fails.
bool call(QDBusConnection bus, const QString& service, const QString& path,
          const QString& interface, const QString& method, const QVariantList& args) {
    QDBusMessage m = QDBusMessage::createMethodCall(service, path, interface, method);
    m.setArguments(args);
    return bus.call(m).type() == QDBusMessage::ReplyMessage;
}

// The match rules the bus daemon keeps for the connections of `pid`.
int matchRulesOf(QDBusConnection bus, qint64 pid) {
    int rules = 0;
    const QStringList names = bus.interface()->registeredServiceNames().value();
    for (const QString& name : names) {
        // Only unique names, which start with a colon, are counted. A process may have several
        // connections, each with its own unique name, while a well-known name is a second name for
        // one of them: with :1.5 and org.example.App on the same connection, counting both would
        // double its rules.
        if (!name.startsWith(u':') || bus.interface()->servicePid(name).value() != pid)
            continue;
        QDBusMessage m = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus.Debug.Stats"),
            QStringLiteral("GetConnectionStats"));
        m.setArguments({name});
        const QDBusMessage reply = bus.call(m);
        if (reply.type() != QDBusMessage::ReplyMessage)
            return -1;
        // The reply carries a map of variants that arrives still marshalled; the cast unpacks it.
        // A missing entry counts as 0.
        const QVariantMap stats = qdbus_cast<QVariantMap>(reply.arguments().value(0));
        rules += stats.value(QStringLiteral("MatchRules")).toInt();
    }
    return rules;
}

Figures measure(MockDesktop& d, qint64 pid) {
    Figures f;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly)) {
        // Read in one go because files under /proc report a size of 0, which makes atEnd() true at
        // once. From "VmRSS:   51234 kB", mid(6) drops the label, trimming leaves "51234 kB" and
        // the first field is 51234.
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                f.rssKiB = line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    // Each descriptor is a symbolic link, and those of sockets and pipes point to no real path.
    // QDir::System is what keeps such links in the listing; without it they would go uncounted.
    f.fds = int(QDir(QStringLiteral("/proc/%1/fd").arg(pid))
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                    .size());
    f.matchRules = matchRulesOf(d.sessionBus, pid) + matchRulesOf(d.systemBus, pid);
    return f;
}
} // namespace

class TovaniSoak : public QObject {
    Q_OBJECT

private slots:
    void longRun() {
        // Unset, unreadable and 0 all give the default, since the function returns 0 for each of
        // them.
        const int toggles = qEnvironmentVariableIntValue("TOVANI_SOAK_TOGGLES") ?: 10000;
        const int pairs = qEnvironmentVariableIntValue("TOVANI_SOAK_PAIRS") ?: 1000;
        MockDesktop d;
        QVERIFY(d.startLogind() && d.startUPower() && d.startNotifications());
        QVERIFY(d.startCookieService(MockDesktop::screenSaver));
        // The session id c1 has to match XDG_SESSION_ID below and the end of sessionPath. The C++
        // type of an argument decides its D-Bus type, so uint(1000) is sent as an unsigned
        // integer.
        QVERIFY(call(d.systemBus, login1, QStringLiteral("/org/freedesktop/login1"), mockInterface,
                     QStringLiteral("AddSession"),
                     {QStringLiteral("c1"), QStringLiteral("seat0"), uint(1000),
                      QStringLiteral("user"), true}));
        QDBusMessage add = QDBusMessage::createMethodCall(upower, upowerPath, mockInterface,
                                                          QStringLiteral("AddDischargingBattery"));
        add.setArguments({QStringLiteral("BAT0"), QStringLiteral("Battery"), 50.0, qint64(3600)});
        // The reply names the new device's object path, which the battery swings need later.
        const QString battery = d.systemBus.call(add).arguments().value(0).toString();
        QVERIFY(!battery.isEmpty());
        QVERIFY(MockQueries::setUPowerDisplayDevice(d.systemBus, 50.0));

        TovaniProcess program(d.session.address(), QStringLiteral("xcb"));
        // Points the program at the private system bus, so it meets the mocks and not the services
        // of the host. This and the settings have to be in place before launch().
        program.setEnvironment(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), d.system.address());
        program.setEnvironment(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
        program.setEnvironment(QStringLiteral("XDG_SESSION_ID"), QStringLiteral("c1"));
        program.setSettings({{"hasCompletedOnboarding", true},
                             {"mode", "displayAwake"},
                             {"pauseOnBattery", true},
                             {"stopOnLowBattery", true},
                             {"lowBatteryThreshold", 20},
                             {"notificationsEnabled", true}});
        QVERIFY(program.launch());
        const qint64 pid = program.pid();

        const QString sessionPath = QStringLiteral("/org/freedesktop/login1/session/c1");
        int round = 0;
        // One toggle, and every so often a sleep and wake, a lock and unlock, and a swing of
        // the battery (on battery and low, then charged on mains).
        const auto step = [&](bool withPair) {
            // A failed QVERIFY in this lambda returns from the lambda only; the main loop
            // therefore looks at currentTestFailed() after each step.
            QVERIFY(program.action(QStringLiteral("toggle")));
            if (!withPair)
                return;
            ++round;
            const auto sleep = [&](bool going) {
                return call(d.systemBus, login1, QStringLiteral("/org/freedesktop/login1"),
                            mockInterface, QStringLiteral("EmitSignal"),
                            {QStringLiteral("org.freedesktop.login1.Manager"),
                             QStringLiteral("PrepareForSleep"), QStringLiteral("b"),
                             QVariantList{going}});
            };
            const auto lock = [&](bool locked) {
                return call(d.systemBus, login1, sessionPath,
                            QStringLiteral("org.freedesktop.login1.Session"),
                            QStringLiteral("SetLockedHint"), {locked});
            };
            // Odd rounds are low and even rounds charged: round 1 sets 15 and round 2 sets 80, on
            // either side of the threshold of 20 in the settings, so each round crosses it.
            const bool low = round % 2 == 1;
            const double energy = low ? 15.0 : 80.0;
            QVERIFY(sleep(true) && sleep(false));
            QVERIFY(lock(true) && lock(false));
            // The charge changes first and the supply last: round 2 goes from 15 on battery to 80
            // on battery, then to 80 on mains. The path is wrapped as QDBusObjectPath because a
            // plain string would be sent as another D-Bus type.
            QVERIFY(call(d.systemBus, upower, upowerPath, mockInterface,
                         QStringLiteral("SetDeviceProperties"),
                         {QVariant::fromValue(QDBusObjectPath(battery)),
                          QVariantMap{{QStringLiteral("Percentage"), energy},
                                      {QStringLiteral("Energy"), energy}}}));
            // The display device is set apart from the battery itself; both get the same charge so
            // that they agree.
            QVERIFY(MockQueries::setUPowerDisplayDevice(d.systemBus, energy));
            // Properties.Set takes a variant as its last argument, hence the QDBusVariant around
            // the bool.
            QVERIFY(call(
                d.systemBus, upower, upowerPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                QStringLiteral("Set"),
                {upower, QStringLiteral("OnBattery"), QVariant::fromValue(QDBusVariant(low))}));
        };
        // Figures are read with nothing held (a held logind lock is a descriptor).
        const auto holding = [&] {
            return MockQueries::inhibitorCount(d.systemBus) > 0 || d.cookiesOut() > 0;
        };
        const auto settle = [&] {
            QVERIFY(program.isResponding());
            // The toggle flips the state, so it is sent only when something is held. The release
            // may take a moment to reach the mocks, which is why the next check retries.
            if (holding())
                QVERIFY(program.action(QStringLiteral("toggle")));
            QTRY_VERIFY(!holding());
            QVERIFY(program.isResponding());
        };
        // With 10000 toggles and 1000 pairs, every is 10 and steps 0, 10, 20 and so on carry a
        // round. The division rounds down, so 3000 pairs give 3 and 3334 rounds. More pairs than
        // toggles would give 0, which the outer qMax turns into 1 to keep the modulo valid.
        const int every = qMax(1, toggles / qMax(1, pairs));
        // The warm-up counts towards the total: by default it covers steps 0 to 99, with 10 of the
        // rounds. With 100 toggles or fewer the main loop does not run at all.
        const int warmUp = qMin(toggles, 100);
        for (int i = 0; i < warmUp; ++i)
            step(i % every == 0);
        settle();
        const Figures start = measure(d, pid);

        for (int i = warmUp; i < toggles; ++i) {
            step(i % every == 0);
            if (QTest::currentTestFailed())
                return;
        }
        settle();
        const Figures end = measure(d, pid);
        qInfo("soak: %d toggles, %d sleep/wake, lock/unlock and battery rounds", toggles, round);
        qInfo("soak: RSS %lld -> %lld KiB, open fds %d -> %d, D-Bus match rules %d -> %d",
              start.rssKiB, end.rssKiB, start.fds, end.fds, start.matchRules, end.matchRules);
        // Resident memory is only logged; these two figures decide the result, and a drop is
        // accepted.
        QVERIFY(end.fds <= start.fds);
        QVERIFY(end.matchRules <= start.matchRules);
        // Comes after the second reading, because the /proc entries go away with the process.
        QVERIFY(program.quit());
    }
};

QTEST_GUILESS_MAIN(TovaniSoak)
#include "tovani_soak.moc"
