// The schedule on the real clock and the real event loop, with the platform faked: prints
// "start <local time>" and "stop <local time> <notification title>" as the session begins and
// ends, then exits. Run under faketime to place the wall clock just before a window.
//
//   scheduleprobe <weekday 1-7> <start minute> <end minute>

#include "batterymonitor.h"
#include "fakes.h"
#include "scheduleservice.h"
#include "sessioncontroller.h"
#include "systemstatemonitor.h"
#include "tempstore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>
#include <QTimer>
#include <cstdio>

namespace {
QString localNow() {
    return QDateTime::currentDateTime().toString(Qt::ISODate);
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fputs("usage: scheduleprobe <weekday 1-7> <start minute> <end minute>\n", stderr);
        return 2;
    }

    TempStore store;
    FakePowerPlatform power;
    FakePointer pointer;
    FakeIdle idle;
    FakePowerSource powerSource;
    FakeInputAccess access;
    FakePrompt prompt;
    FakeNotifications notifier;
    const Clock& clock = SystemClock::instance();

    auto settings = store.makeSettings();
    settings->setNotificationsEnabled(true);
    BatteryMonitor battery(powerSource);
    SystemStateMonitor system;
    PermissionsService permissions(access, prompt, clock);
    NotificationService notifications(*settings, notifier);
    SessionController engine(SessionDependencies{*settings, battery, system, permissions,
                                                 notifications, power, pointer, idle, clock});

    ScheduleRule rule = ScheduleRule::make();
    rule.setWeekdays({args[1].toLongLong()});
    rule.startMinutes = args[2].toLongLong();
    rule.endMinutes = args[3].toLongLong();
    settings->setScheduleRules({rule});
    settings->setScheduleEnabled(true);

    QTextStream out(stdout);
    bool running = false;
    QObject::connect(&engine, &SessionController::stateChanged, &app, [&] {
        const bool nowRunning = !engine.state().isInactive();
        if (nowRunning == running)
            return;
        running = nowRunning;
        if (running) {
            out << "start " << localNow() << Qt::endl;
            return;
        }
        // The engine posts its notification after the state has changed.
        const QString at = localNow();
        QMetaObject::invokeMethod(
            &app,
            [&, at] {
                const QString title =
                    notifier.posted.isEmpty() ? QString() : notifier.posted.last().title;
                out << "stop " << at << ' ' << title << Qt::endl;
                app.exit(0);
            },
            Qt::QueuedConnection);
    });

    ScheduleService schedule(*settings, engine, clock);
    schedule.start();
    out << "ready " << localNow() << Qt::endl;

    // Gives up after half an hour on the program's clock (90 s at the test's speed-up).
    QTimer::singleShot(30 * 60 * 1000, &app, [&] {
        out << "timeout " << localNow() << Qt::endl;
        app.exit(1);
    });
    return app.exec();
}
