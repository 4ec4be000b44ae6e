// The window module: loaded by the program when a window is first asked for.
#include "quickwindowfactory.h"

class WindowModule final : public QuickWindowFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID WindowFactory_iid)
    Q_INTERFACES(WindowFactory)
};

#include "windowmodule.moc"
