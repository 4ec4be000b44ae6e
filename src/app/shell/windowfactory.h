#pragma once

#include <QtPlugin>

class QWindow;

// The program's windows: the main window, the settings, the update component's own, the tray
// icon's two popups (the status window and the context menu), and a question to the user.
enum class WindowKind { main, settings, updates, menuBar, trayMenu, question };
constexpr int windowKindCount = 6;

// Makes the windows. The real one lives in the window module, which is loaded only when a window
// is first asked for, so that the tray program pays nothing for the windows' toolkit before.
class WindowFactory {
public:
    virtual ~WindowFactory() = default;
    // A new window of that kind, created but not shown, sized by its content and owned by the
    // factory for the rest of the process. Null when it cannot be made.
    virtual QWindow* createWindow(WindowKind kind) = 0;
};

#define WindowFactory_iid "app.tovani.Tovani.WindowFactory/1.0"
Q_DECLARE_INTERFACE(WindowFactory, WindowFactory_iid)
