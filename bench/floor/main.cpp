// The floor of the process benchmarks: the least a Qt tray program can be. A QApplication
// with a tray icon and its menu, nothing else; Tovani's figures are read against this one's.
//
// With TOVANI_FLOOR_TICK_AFTER=S in the environment it also starts, S seconds after launch,
// a once-a-second timer that does nothing: the least any program with a per-second clock pays.
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tovani-bench-floor"));
    QApplication::setQuitOnLastWindowClosed(false);

    QPixmap pixmap(22, 22);
    pixmap.fill(QColor(0x8a, 0x8a, 0x8a));

    QMenu menu;
    menu.addAction(QStringLiteral("Start / Stop"));
    menu.addAction(QStringLiteral("Pause / Resume"));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Quit"), &app, &QCoreApplication::quit);

    QSystemTrayIcon icon{QIcon(pixmap)};
    icon.setToolTip(QStringLiteral("Floor"));
    icon.setContextMenu(&menu);
    icon.show();

    QTimer tick;
    tick.setInterval(1000);
    tick.setTimerType(Qt::CoarseTimer);
    bool ok = false;
    const int tickAfter = qEnvironmentVariableIntValue("TOVANI_FLOOR_TICK_AFTER", &ok);
    if (ok)
        QTimer::singleShot(tickAfter * 1000, &tick, qOverload<>(&QTimer::start));
    return app.exec();
}
