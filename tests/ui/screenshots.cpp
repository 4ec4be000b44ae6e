// Renders the windows in chosen states, light and dark, into PNG files: every scene in the scenes
// folder is a QML file whose root is a Scene (see scenes/Scene.qml). Run by `make screenshots`:
//   tovani_screenshots SCENES_DIR OUTPUT_DIR
#include "quickwindowfactory.h"
#include "uifixture.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThread>
#include <cstdio>

namespace {
// Lets bindings, layouts and animations settle, then draws once more.
QImage render(QQuickWindow& window) {
    window.show();
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return window.grabWindow();
}
} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: tovani_screenshots SCENES_DIR OUTPUT_DIR\n");
        return 2;
    }
    const QDir scenes(QString::fromLocal8Bit(argv[1]));
    const QDir output(QString::fromLocal8Bit(argv[2]));
    QDir().mkpath(output.path());

    // No pointer over any scene: a row under it would be drawn hovered.
    QCursor::setPos(-10000, -10000);
    QuickWindowFactory::prepareRendering();
    UiFixture fixture;
    qmlRegisterSingletonInstance("Tovani.Test", 1, 0, "Fixture", &fixture);
    QQmlEngine engine;
    QuickWindowFactory::prepareEngine(engine);
    engine.addImportPath(scenes.path());

    int failures = 0;
    for (const QString& file : scenes.entryList({QStringLiteral("*.qml")}, QDir::Files)) {
        if (file == QLatin1String("Scene.qml"))
            continue;
        for (const bool dark : {false, true}) {
            fixture.reset();
            fixture.setDesktop(dark, true);
            QQmlComponent component(&engine, QUrl::fromLocalFile(scenes.filePath(file)));
            std::unique_ptr<QObject> scene(component.create());
            auto* window = qobject_cast<QQuickWindow*>(scene.get());
            if (!window) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(file),
                             qPrintable(component.errorString()));
                ++failures;
                break;
            }
            QMetaObject::invokeMethod(window, "prepare");
            const QString name = window->property("name").toString();
            const QString path = output.filePath(
                QStringLiteral("%1-%2.png")
                    .arg(name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
            if (!render(*window).save(path)) {
                std::fprintf(stderr, "%s: cannot write %s\n", qPrintable(file), qPrintable(path));
                ++failures;
            } else {
                std::printf("%s\n", qPrintable(path));
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
