// The weekly schedule in the real program: its wall clock is placed a few seconds before a
// window with faketime and runs 20 times fast. Sessions are seen from outside, on the mock
// desktop services: a notification at each start and stop, a logind inhibitor while one runs.
#include "dbusmockfixture.h"
#include "fakedprogram.h"
#include "mockqueries.h"
#include "schedulerule.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

namespace {
using namespace MockQueries;
constexpr qint64 speedUp = 20;
// On the program's clock: one evaluation period of the schedule, and the slack of observing it
// from here at 20 times the speed: every 50 ms that load on the machine holds up the program,
// the mocks or this test is a second of the program's time.
constexpr qint64 periodMs = 20'000;
constexpr qint64 slackMs = 10'000;
// Windows last whole periods, so a session's length on the program's clock is the window's,
// give or take the timer's own slack and the jitter of two observations.
constexpr qint64 lengthSlackMs = 5'000;

// The program's clock, read from the real one: faketime starts it at `fakeStart` when the
// program is launched and runs it `speedUp` times fast. Read a little late, never early.
class ProgramClock {
public:
    explicit ProgramClock(QDateTime fakeStart)
        : m_fakeStart(std::move(fakeStart)) {}
    void launched() { m_real.start(); }
    QDateTime now() const { return m_fakeStart.addMSecs(m_real.elapsed() * speedUp); }

private:
    QDateTime m_fakeStart;
    QElapsedTimer m_real;
};

// When a count seen over time changed, and to what.
struct Change {
    QDateTime at;
    int value = 0;
};

void record(QList<Change>& changes, const QDateTime& at, int value) {
    if (changes.isEmpty() || changes.last().value != value)
        changes.append({at, value});
}

QString describe(const QList<Change>& changes) {
    QStringList parts;
    for (const Change& change : changes)
        parts
            << QStringLiteral("%1 from %2").arg(change.value).arg(change.at.toString(Qt::ISODate));
    return parts.join(QStringLiteral(", "));
}

// Empty when `seen` lies within one evaluation period (plus slack) after `boundary`.
QString checkWithinPeriod(const QString& what, const QDateTime& seen, const QDateTime& boundary) {
    const qint64 delay = boundary.msecsTo(seen);
    if (delay >= 0 && delay <= periodMs + slackMs)
        return {};
    return QStringLiteral("%1 seen at %2, expected from %3 within %4 s")
        .arg(what, seen.toString(Qt::ISODate), boundary.toString(Qt::ISODate))
        .arg((periodMs + slackMs) / 1000);
}
} // namespace

class TestScheduleApp : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sessionFollowsWindow_data();
    void sessionFollowsWindow();
};

void TestScheduleApp::initTestCase() {
    if (QStandardPaths::findExecutable(QStringLiteral("faketime")).isEmpty())
        QSKIP("faketime is not installed");
}

void TestScheduleApp::sessionFollowsWindow_data() {
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("fakeStart");
    QTest::addColumn<qint64>("weekday");
    QTest::addColumn<qint64>("startMinutes");
    QTest::addColumn<qint64>("endMinutes");
    QTest::addColumn<QDateTime>("opens");
    QTest::addColumn<QDateTime>("closes");

    const QByteArray berlin("Europe/Berlin");
    const auto at = [zone = QTimeZone(berlin)](const char* local) {
        QDateTime moment = QDateTime::fromString(QLatin1String(local), Qt::ISODate);
        moment.setTimeZone(zone); // the same wall time, read in the zone
        return moment;
    };
    QTest::newRow("Monday morning, 09:00 to 09:01")
        << berlin << at("2026-03-02T08:59:55") << qint64(2) << qint64(540) << qint64(541)
        << at("2026-03-02T09:00:00") << at("2026-03-02T09:01:00");
    QTest::newRow("across the week's end, Saturday 23:59 to 00:01")
        << berlin << at("2026-03-07T23:58:55") << qint64(7) << qint64(1439) << qint64(1)
        << at("2026-03-07T23:59:00") << at("2026-03-08T00:01:00");
    // The clocks skip from 02:00 to 03:00 inside the window: still one session.
    QTest::newRow("across the skipped hour, Sunday 01:59 to 03:01")
        << berlin << at("2026-03-29T01:58:55") << qint64(1) << qint64(119) << qint64(181)
        << at("2026-03-29T01:59:00") << at("2026-03-29T03:01:00");
}

void TestScheduleApp::sessionFollowsWindow() {
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, fakeStart);
    QFETCH(qint64, weekday);
    QFETCH(qint64, startMinutes);
    QFETCH(qint64, endMinutes);
    QFETCH(QDateTime, opens);
    QFETCH(QDateTime, closes);

    PrivateBus system;
    PrivateBus session;
    QVERIFY(system.isRunning() && session.isRunning());
    QVERIFY(system.startTemplate(QStringLiteral("logind"), true,
                                 QStringLiteral("org.freedesktop.login1")));
    QVERIFY(session.startTemplate(QStringLiteral("notification_daemon"), false,
                                  QStringLiteral("org.freedesktop.Notifications")));
    QVERIFY(session.startTrayHost());
    const QDBusConnection systemBus = system.connect(QStringLiteral("schedule-sys"));
    const QDBusConnection sessionBus = session.connect(QStringLiteral("schedule-ses"));

    QTemporaryDir config;
    QVERIFY(config.isValid());
    {
        ScheduleRule rule = ScheduleRule::make();
        rule.setWeekdays({weekday});
        rule.startMinutes = startMinutes;
        rule.endMinutes = endMinutes;
        QSettings settings(config.filePath(QStringLiteral("tovani/tovani.conf")),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("mode"), QStringLiteral("keepAwake"));
        // Not a first launch: no window opens.
        settings.setValue(QStringLiteral("hasCompletedOnboarding"), true);
        settings.setValue(QStringLiteral("notificationsEnabled"), true);
        settings.setValue(QStringLiteral("scheduleEnabled"), true);
        settings.setValue(QStringLiteral("scheduleRules"), ScheduleRule::encodeList({rule}));
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), session.address());
    env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), system.address());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("TZ"), QString::fromLatin1(zone));

    ProgramClock clock(fakeStart);
    FakedProgram tovani;
    clock.launched();
    tovani.start(
        QStringLiteral(TOVANI_BINARY), env,
        QStringLiteral("@%1 x%2").arg(fakeStart.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                      QString::number(speedUp)));

    // Watch until two periods after the stop is due, to see that nothing starts again.
    const QDateTime until = closes.addMSecs(2 * periodMs + slackMs);
    QDeadlineTimer deadline(fakeStart.msecsTo(until) / speedUp + 10'000);
    QList<Change> inhibitors;
    QList<Change> notifications;
    while (clock.now() < until && !deadline.hasExpired()) {
        const int held = inhibitorCount(systemBus);
        const int posted = int(notificationSummaries(sessionBus).size());
        // Stamped after both answers: a change is never placed before it happened.
        const QDateTime seen = clock.now();
        record(inhibitors, seen, held);
        record(notifications, seen, posted);
        QTest::qWait(25);
    }
    const bool endedCleanly = tovani.stop();
    qInfo().noquote() << "notifications:" << describe(notifications);
    qInfo().noquote() << "inhibitors:" << describe(inhibitors);

    QCOMPARE(notificationSummaries(sessionBus),
             (QStringList{"Tovani is on", "Scheduled session ended"}));
    QVERIFY2(notifications.size() == 3, qPrintable(describe(notifications)));
    QString error =
        checkWithinPeriod(QStringLiteral("start notification"), notifications[1].at, opens);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    error = checkWithinPeriod(QStringLiteral("stop notification"), notifications[2].at, closes);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Neither end lost or gained a period.
    const qint64 lasted = notifications[1].at.msecsTo(notifications[2].at);
    QVERIFY2(qAbs(lasted - opens.msecsTo(closes)) <= lengthSlackMs,
             qPrintable(QStringLiteral("the session lasted %1 s").arg(lasted / 1000.0)));

    // One inhibitor, taken once and held for the whole window.
    QVERIFY2(inhibitors.size() == 3 && inhibitors[0].value == 0 && inhibitors[1].value == 1 &&
                 inhibitors[2].value == 0,
             qPrintable(describe(inhibitors)));
    error = checkWithinPeriod(QStringLiteral("inhibitor taken"), inhibitors[1].at, opens);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    error = checkWithinPeriod(QStringLiteral("inhibitor released"), inhibitors[2].at, closes);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(endedCleanly);
}

QTEST_GUILESS_MAIN(TestScheduleApp)
#include "tst_scheduleapp.moc"
