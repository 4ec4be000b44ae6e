// The floor of the process benchmarks: the least a Qt tray program can be. A QApplication
// with a tray icon and its menu, nothing else; Tovani's figures are read against this one's.
//
// With TOVANI_FLOOR_TICK_AFTER=S in the environment it also starts, S seconds after launch,
// a once-a-second timer that does nothing: the least any program with a per-second clock pays.
#include "tray.h"

#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tovani-bench-floor"));
    QApplication::setQuitOnLastWindowClosed(false);

    FloorTray tray;

    QTimer tick;
    tick.setInterval(1000);
    tick.setTimerType(Qt::PreciseTimer); // as the engine's tick
    bool ok = false;
    const int tickAfter = qEnvironmentVariableIntValue("TOVANI_FLOOR_TICK_AFTER", &ok);
    if (ok)
        QTimer::singleShot(tickAfter * 1000, &tick, qOverload<>(&QTimer::start));
    return app.exec();
}
