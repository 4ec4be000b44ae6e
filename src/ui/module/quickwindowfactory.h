#pragma once

#include "windowfactory.h"

#include <memory>
#include <vector>

class QQmlEngine;
class QQuickWindow;

// Makes the windows from their QML files, on one engine shared by both, drawn by Qt Quick's
// software renderer unless the environment asks for another.
class QuickWindowFactory final : public WindowFactory {
public:
    QuickWindowFactory();
    ~QuickWindowFactory() override;

    QWindow* createWindow(WindowKind kind) override;

    // Prepares an engine for the program's QML: import path, style, image provider. Tests use it
    // for their own engines.
    static void prepareEngine(QQmlEngine& engine);
    // Before the first window of the process.
    static void prepareRendering();

private:
    std::unique_ptr<QQmlEngine> m_engine;
    // Gone before their engine.
    std::vector<std::unique_ptr<QQuickWindow>> m_windows;
};
