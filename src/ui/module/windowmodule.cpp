// The window module: loaded by the program when a window is first asked for.
#include "quickwindowfactory.h"

class WindowModule final : public QObject, public WindowModuleEntry {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID WindowModuleEntry_iid)
    Q_INTERFACES(WindowModuleEntry)

public:
    std::unique_ptr<WindowFactory> createFactory() override {
        return std::make_unique<QuickWindowFactory>();
    }
};

#include "windowmodule.moc"
