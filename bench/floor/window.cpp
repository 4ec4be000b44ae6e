// The floor of the window benchmark: the tray floor program that shows one QML window when its
// icon is clicked, drawn by Qt Quick's software renderer as Tovani's windows are, and keeps it
// after it is closed. Tovani's time to show a window and its memory after its windows were
// shown and closed are read against this.
#include "tray.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <memory>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tovani-bench-floor-window"));
    QApplication::setQuitOnLastWindowClosed(false);
    FloorTray tray;

    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    std::unique_ptr<QQmlApplicationEngine> engine;
    QObject::connect(&tray.icon, &QSystemTrayIcon::activated, &app, [&engine] {
        if (engine)
            return;
        engine = std::make_unique<QQmlApplicationEngine>();
        engine->loadData(R"(
            import QtQuick
            import QtQuick.Controls.Basic
            ApplicationWindow {
                title: "Floor window"
                width: 420
                height: 700
                visible: true
                onClosing: (close) => { close.accepted = false; hide() }
                Column {
                    anchors.centerIn: parent
                    spacing: 12
                    Label { text: "Floor" }
                    Button { text: "Start" }
                }
            }
        )");
    });
    return app.exec();
}
