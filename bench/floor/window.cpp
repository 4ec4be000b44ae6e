// The floor of the window benchmark: the tray floor program that also shows one QML window,
// drawn by Qt Quick's software renderer as Tovani's windows are, and keeps it after it is
// closed. Tovani's memory after its main window was shown and closed is read against this.
#include "tray.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tovani-bench-floor-window"));
    QApplication::setQuitOnLastWindowClosed(false);
    FloorTray tray;

    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQmlApplicationEngine engine;
    engine.loadData(R"(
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
    return app.exec();
}
