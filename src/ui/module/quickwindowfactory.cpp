/*
 * Builds each window from a QML file in the resources and keeps it alive. The first request sets
 * the process-wide rendering choices, then creates the engine that later windows reuse; the order
 * matters, since Qt Quick reads these choices when it starts up. A window that fails to load is
 * logged and reported as null, so callers must check the result.
 */
#include "quickwindowfactory.h"

#include "appiconprovider.h"
#include "desktopiconprovider.h"
#include "diagnostics.h"
#include "symbolicons.h"
#include "symbolimageprovider.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>

namespace {
QUrl fileOf(WindowKind kind) {
    const auto file = [](const char* name) {
        return QUrl(
            QStringLiteral("qrc:/qt/qml/Tovani/Ui/qml/windows/%1.qml").arg(QLatin1String(name)));
    };
    // There is no default case, so a compiler can warn when a new kind is left out; `updates`
    // leaves the switch for the final return.
    switch (kind) {
    case WindowKind::main:
        return file("MainWindow");
    case WindowKind::settings:
        return file("SettingsWindow");
    case WindowKind::menuBar:
        return file("MenuBarWindow");
    case WindowKind::trayMenu:
        return file("TrayMenuWindow");
    case WindowKind::question:
        return file("QuestionWindow");
    case WindowKind::updates:
        break;
    }
    return file("UpdateWindow");
}
} // namespace

QuickWindowFactory::QuickWindowFactory() = default;

QuickWindowFactory::~QuickWindowFactory() = default;

void QuickWindowFactory::prepareRendering() {
    // The software renderer needs no GPU and little memory; the usual variable still chooses.
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // The style has to be chosen before any QML imports Qt Quick Controls.
    if (!qEnvironmentVariableIsSet("QT_QUICK_CONTROLS_STYLE"))
        QQuickStyle::setStyle(QStringLiteral("Basic"));
}

void QuickWindowFactory::prepareEngine(QQmlEngine& engine) {
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The engine takes ownership of the providers, so each engine needs its own new ones.
    engine.addImageProvider(QStringLiteral("symbol"), new SymbolImageProvider);
    engine.addImageProvider(QStringLiteral("appicon"), new AppIconProvider);
    engine.addImageProvider(QStringLiteral("desktopicon"), new DesktopIconProvider);
}

QWindow* QuickWindowFactory::createWindow(WindowKind kind) {
    if (!m_engine) {
        prepareRendering();
        m_engine = std::make_unique<QQmlEngine>();
        prepareEngine(*m_engine);
    }
    // Resource URLs load synchronously, so the component is ready or failed by the time `create`
    // is called.
    QQmlComponent component(m_engine.get(), fileOf(kind));
    QObject* object = component.create();
    auto* window = qobject_cast<QQuickWindow*>(object);
    // Covers both a failed load, where `object` is null, and a root item that is not a window,
    // which must be deleted here.
    if (!window) {
        Diagnostics::log(QStringLiteral("windows: %1").arg(component.errorString().trimmed()));
        delete object;
        return nullptr;
    }
    // The program's icon in the task bar and the window switcher.
    window->setIcon(SymbolIcons::appIcon());
    // The factory owns the window; callers get a borrowed pointer.
    m_windows.emplace_back(window);
    return window;
}
