#pragma once

#include <QtGlobal>
#include <functional>
#include <optional>

// What the desktop offers for one global hot key: an event handler installed once, and
// registrations of a key with modifiers under an identifier.
class HotKeyPlatform {
public:
    // Called for each press of a registered hot key with the identifier it was registered
    // under. Returns whether the press was handled.
    using Handler = std::function<bool(quint32 signature, quint32 id)>;

    virtual ~HotKeyPlatform() = default;

    // Installs the press handler; returns its handle, or none when it could not be installed.
    virtual std::optional<quint32> installEventHandler(Handler handler) = 0;
    virtual void removeEventHandler(quint32 handlerRef) = 0;

    // Registers `keyCode` (a stored key code) with the hot-key modifier flags. Returns the
    // registration's handle, or none when the desktop refused it (another program holds the
    // combination, the key is unknown, nothing to register with).
    virtual std::optional<quint32> registerEventHotKey(quint32 keyCode, quint32 modifiers,
                                                       quint32 signature, quint32 id) = 0;
    virtual void unregisterEventHotKey(quint32 hotKeyRef) = 0;
};
