#include "scheduledprogram.h"

#include "dbusmockfixture.h"
#include "fakedprogram.h"
#include "mockqueries.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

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

namespace ScheduledProgram {

namespace {
void check(const QString& configHome, const QByteArray& zone, const Window& window) {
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

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), session.address());
    env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), system.address());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("TZ"), QString::fromLatin1(zone));

    ProgramClock clock(window.fakeStart);
    FakedProgram tovani;
    clock.launched();
    tovani.start(QStringLiteral(TOVANI_BINARY), env,
                 QStringLiteral("@%1 x%2").arg(
                     window.fakeStart.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                     QString::number(speedUp)));

    // Watch until two periods after the stop is due, to see that nothing starts again.
    const QDateTime until = window.closes.addMSecs(2 * periodMs + slackMs);
    QDeadlineTimer deadline(window.fakeStart.msecsTo(until) / speedUp + 10'000);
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

    // In the language the program speaks: the catalogue the test installed, if any.
    QCOMPARE(
        notificationSummaries(sessionBus),
        (QStringList{QCoreApplication::translate("SessionController", "Tovani is on"),
                     QCoreApplication::translate("SessionController", "Scheduled session ended")}));
    QVERIFY2(notifications.size() == 3, qPrintable(describe(notifications)));
    QString error =
        checkWithinPeriod(QStringLiteral("start notification"), notifications[1].at, window.opens);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    error =
        checkWithinPeriod(QStringLiteral("stop notification"), notifications[2].at, window.closes);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Neither end lost or gained a period.
    const qint64 lasted = notifications[1].at.msecsTo(notifications[2].at);
    QVERIFY2(qAbs(lasted - window.opens.msecsTo(window.closes)) <= lengthSlackMs,
             qPrintable(QStringLiteral("the session lasted %1 s").arg(lasted / 1000.0)));

    // One inhibitor, taken once and held for the whole window.
    QVERIFY2(inhibitors.size() == 3 && inhibitors[0].value == 0 && inhibitors[1].value == 1 &&
                 inhibitors[2].value == 0,
             qPrintable(describe(inhibitors)));
    error = checkWithinPeriod(QStringLiteral("inhibitor taken"), inhibitors[1].at, window.opens);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    error =
        checkWithinPeriod(QStringLiteral("inhibitor released"), inhibitors[2].at, window.closes);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(endedCleanly);
}
} // namespace

bool runAndCheck(const QString& configHome, const QByteArray& zone, const Window& window) {
    check(configHome, zone, window);
    return !QTest::currentTestFailed();
}

} // namespace ScheduledProgram
