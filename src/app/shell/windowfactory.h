#pragma once

#include <QtPlugin>
#include <memory>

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
    // factory: it goes when the factory goes. Null when it cannot be made.
    virtual QWindow* createWindow(WindowKind kind) = 0;
};

// What the window module offers the program: factories, each the caller's own. Qt keeps the
// module's root object (this) and deletes it in its exit handlers, also when exit() is called
// from inside the event loop, as the display's client libraries do when the display goes away;
// windows deleted then would be torn down over a dead connection. So the root owns nothing.
class WindowModuleEntry {
public:
    virtual ~WindowModuleEntry() = default;
    virtual std::unique_ptr<WindowFactory> createFactory() = 0;
};

#define WindowModuleEntry_iid "app.tovani.Tovani.WindowModule/2.0"
Q_DECLARE_INTERFACE(WindowModuleEntry, WindowModuleEntry_iid)
