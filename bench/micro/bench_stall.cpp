// The longest time the main thread is held by the engine or by the replies it handles, while the
// desktop's services answer only after 3 s: a power manager and GNOME's idle monitor on a
// private bus (python3-dbusmock). Each iteration is one session cycle of the engine over the
// real Linux backends; its recorded time is the longest single stall in it, not its duration.
#include "dbusmockfixture.h"
#include "desktopsession.h"
#include "enginefixture.h"
#include "linuxidletime.h"
#include "linuxpowerassertions.h"
#include "mockqueries.h"

#include <QElapsedTimer>
#include <QThread>
#include <benchmark/benchmark.h>

namespace {

constexpr int answerAfterSeconds = 3;

// The services, slow to answer.
struct SlowDesktop {
    PrivateBus bus;
    QDBusConnection connection = bus.connect(QStringLiteral("stall"));

    bool start() {
        const QString sleep =
            QStringLiteral("import time\ntime.sleep(%1)\n").arg(answerAfterSeconds);
        const QString pm = QStringLiteral("org.freedesktop.PowerManagement");
        const QString pmPath = QStringLiteral("/org/freedesktop/PowerManagement/Inhibit");
        const QString pmInterface = QStringLiteral("org.freedesktop.PowerManagement.Inhibit");
        const QString mutter = MutterIdleTime::service;
        return bus.startPlainMock(pm, pmPath, pmInterface) &&
               MockQueries::addMethod(connection, pm, pmPath, pmInterface, "Inhibit", "ss", "u",
                                      sleep + "ret = 42") &&
               MockQueries::addMethod(connection, pm, pmPath, pmInterface, "UnInhibit", "u", "",
                                      sleep) &&
               bus.startPlainMock(mutter, MutterIdleTime::path, MutterIdleTime::interface) &&
               MockQueries::addMethod(connection, mutter, MutterIdleTime::path,
                                      MutterIdleTime::interface, "GetIdletime", "", "t",
                                      sleep + "ret = dbus.UInt64(600000)") &&
               MockQueries::addMethod(connection, mutter, MutterIdleTime::path,
                                      MutterIdleTime::interface, "AddIdleWatch", "t", "u",
                                      sleep + "ret = dbus.UInt32(1)") &&
               MockQueries::addMethod(connection, mutter, MutterIdleTime::path,
                                      MutterIdleTime::interface, "AddUserActiveWatch", "", "u",
                                      sleep + "ret = dbus.UInt32(2)");
    }
};

// Runs `step` and the events that follow it for `ms`, keeping the longest single stall.
// Times each step, and each turn of the event loop that handles what came in meanwhile
// (replies, signals, timers), keeping the longest. The waiting between turns is the
// benchmark's own, not a stall.
struct StallMeter {
    qint64 longestNs = 0;

    template <typename Step> void measure(Step step) {
        QElapsedTimer t;
        t.start();
        step();
        longestNs = std::max(longestNs, t.nsecsElapsed());
    }
    void pump(int ms) {
        QElapsedTimer window;
        window.start();
        while (window.elapsed() < ms) {
            measure([] { QCoreApplication::processEvents(); });
            QThread::usleep(500);
        }
    }
};

void benchStall(benchmark::State& state) {
    SlowDesktop desktop;
    if (!desktop.start()) {
        state.SkipWithError("the slow services did not start");
        return;
    }
    const DesktopSession none(DesktopSession::Kind::none, QStringLiteral("bench"));
    LinuxPowerAssertions power(desktop.connection, desktop.connection);
    LinuxIdleTime idle(none, desktop.connection, desktop.connection);
    EngineFixture f;
    SessionController engine(SessionDependencies{*f.settings, *f.battery, *f.system, *f.permissions,
                                                 *f.notifications, power, f.pointer, idle,
                                                 f.clock});
    const OperatingMode::Value modes[] = {OperatingMode::keepAwake, OperatingMode::displayAwake,
                                          OperatingMode::smart};
    int cycle = 0;
    for (auto _ : state) {
        StallMeter meter;
        f.settings->setMode(modes[cycle++ % 3]);
        meter.pump(5); // the settings reactions
        meter.measure([&] { engine.start(Session::StartTrigger::manual); });
        for (int second = 0; second < 3; ++second) {
            meter.measure([&] {
                f.clock.advance(1);
                engine.tick();
            });
            meter.pump(50);
        }
        meter.measure([&] { engine.stop(Session::StopReason::manual); });
        meter.pump(50);
        state.SetIterationTime(double(meter.longestNs) / 1e9);
    }
    state.counters["answer_after_s"] = answerAfterSeconds;
}

BENCHMARK(benchStall)
    ->Name("stall/slow service: longest main-thread stall per session cycle")
    ->UseManualTime()
    ->Iterations(12)
    ->Unit(benchmark::kMillisecond);

} // namespace
