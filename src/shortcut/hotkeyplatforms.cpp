/*
 * Chooses the hot-key mechanism once: where X11 is allowed but cannot be opened, the portal is not
 * tried, and the caller gets an object in every case, never null.
 */
#include "hotkeyplatforms.h"

#include "nullhotkeyplatform.h"
#include "portalhotkeyplatform.h"
#include "x11connection.h"
#include "x11hotkeyplatform.h"

std::unique_ptr<HotKeyPlatform> createHotKeyPlatform(const QDBusConnection& bus) {
    if (X11Connection::isAllowed()) {
        if (auto x11 = X11HotKeyPlatform::open())
            return x11;
        return std::make_unique<NullHotKeyPlatform>();
    }
    if (bus.isConnected())
        return std::make_unique<PortalHotKeyPlatform>(bus);
    return std::make_unique<NullHotKeyPlatform>();
}
