#pragma once

#include "onehandlerhotkeyplatform.h"

#include <QObject>
#include <memory>
#include <vector>

class QSocketNotifier;

#include <xcb/xcb.h>

// Hot keys on X11: passive key grabs on the root window over a connection of our own, so that
// their events never mix with the toolkit's. A stored code is a physical key, grabbed by its
// keycode whatever the keyboard layout. Every Caps Lock / Num Lock variant is grabbed, so
// the shortcut works whatever the lock state; a combination another client already grabbed
// makes the registration fail quietly.
class X11HotKeyPlatform final : public QObject, public OneHandlerHotKeyPlatform {
    Q_OBJECT

public:
    // None when the program is not on X11 or the server cannot be reached.
    static std::unique_ptr<X11HotKeyPlatform> open();
    ~X11HotKeyPlatform() override;

    std::optional<quint32> registerEventHotKey(quint32 keyCode, quint32 modifiers,
                                               quint32 signature, quint32 id) override;
    void unregisterEventHotKey(quint32 hotKeyRef) override;

    // Reads every event waiting on the connection.
    void drainEvents();

private:
    struct Grab {
        quint32 ref;
        quint32 keyCode;
        quint32 carbonModifiers;
        quint32 signature;
        quint32 id;
        quint8 keycode = 0; // the X key code under the current keyboard mapping
        quint16 mask = 0;
    };

    X11HotKeyPlatform(xcb_connection_t* connection, int screenNumber);
    void readKeyboardMapping();
    bool grab(Grab& grab);
    quint8 keycodeFor(quint16 code) const;
    void ungrab(const Grab& grab);
    std::vector<quint16> lockVariants() const;
    void handleEvent(const xcb_generic_event_t* event, const xcb_generic_event_t* next,
                     bool& skipNext);
    void regrabAll();
    void queueDrain();

    xcb_connection_t* m_connection;
    quint32 m_root = 0;
    std::unique_ptr<QSocketNotifier> m_notifier;
    quint32 m_nextRef = 1;
    std::vector<Grab> m_grabs;
    // Keyboard state read from the server.
    quint8 m_minKeycode = 8;
    quint8 m_keysymsPerKeycode = 0;
    std::vector<quint32> m_keysyms;
    quint16 m_numLockMask = 0;
    quint16 m_altMask = 0;
    quint16 m_superMask = 0;
    quint8 m_heldKeycode = 0;
};
