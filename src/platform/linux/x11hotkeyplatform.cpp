/*
 * Grabs global hot keys on the X root window over a separate connection and turns their key
 * presses into handlePress() calls. readKeyboardMapping() must run first, because grab() takes
 * both the keycode and the modifier masks from it. registerEventHotKey() keeps each successful
 * grab in m_grabs; the socket notifier runs drainEvents(), which hands events to handleEvent()
 * together with the one that follows, so that auto-repeat can be recognised. A change of the
 * keyboard mapping reads the tables again and renews all grabs. m_heldKeycode remembers the key
 * that last fired until it is released.
 */
#include "x11hotkeyplatform.h"

#include "keycodetable.h"
#include "shortcutkeys.h"
#include "x11connection.h"

#include <QSocketNotifier>
#include <X11/keysym.h>
#include <algorithm>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

template <typename T> struct FreeDeleter {
    void operator()(T* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter<T>>;

// The state of a key event also carries the pointer buttons in its higher bits, which must not
// affect the match.
constexpr quint16 modifierBits = 0xff; // Shift, Lock, Control, Mod1..Mod5

} // namespace

// Returns null when X11 is not allowed or no server answers, so the constructor can count on a
// working connection.
std::unique_ptr<X11HotKeyPlatform> X11HotKeyPlatform::open() {
    if (!X11Connection::isAllowed())
        return nullptr;
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::unique_ptr<X11HotKeyPlatform>(new X11HotKeyPlatform(connection, screenNumber));
}

X11HotKeyPlatform::X11HotKeyPlatform(xcb_connection_t* connection, int screenNumber)
    : m_connection(connection) {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screenNumber && screens.rem > 1; ++i)
        xcb_screen_next(&screens);
    m_root = screens.data->root;
    // Must come before any registration: without the table no keycode is found and grab() refuses
    // everything.
    readKeyboardMapping();

    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection),
                                                   QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &X11HotKeyPlatform::drainEvents);
}

X11HotKeyPlatform::~X11HotKeyPlatform() {
    // Stops watching the socket before the disconnection closes it.
    m_notifier.reset();
    for (const Grab& g : m_grabs)
        ungrab(g);
    xcb_disconnect(m_connection);
}

std::optional<quint32> X11HotKeyPlatform::registerEventHotKey(quint32 keyCode, quint32 modifiers,
                                                              quint32 signature, quint32 id) {
    // The reference number is used up only on success; after a refusal the next attempt gets the
    // same one.
    Grab g{m_nextRef, keyCode, modifiers, signature, id};
    if (!grab(g))
        return std::nullopt;
    ++m_nextRef;
    // Stored after grab(), which filled in the keycode and mask that ungrab() and handleEvent()
    // rely on.
    m_grabs.push_back(g);
    return g.ref;
}

void X11HotKeyPlatform::unregisterEventHotKey(quint32 hotKeyRef) {
    auto it = std::find_if(m_grabs.begin(), m_grabs.end(),
                           [hotKeyRef](const Grab& g) { return g.ref == hotKeyRef; });
    if (it == m_grabs.end())
        return;
    ungrab(*it);
    m_grabs.erase(it);
    // A keycode left here would make handleEvent() take the next press of that key for a repeat if
    // the key is registered again.
    m_heldKeycode = 0;
}

void X11HotKeyPlatform::readKeyboardMapping() {
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    m_minKeycode = setup->min_keycode;
    // Both ends count: keycodes 8 to 255 are 248 keys.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    auto mappingCookie = xcb_get_keyboard_mapping(m_connection, m_minKeycode, count);
    auto modifierCookie = xcb_get_modifier_mapping(m_connection);

    Reply<xcb_get_keyboard_mapping_reply_t> mapping(
        xcb_get_keyboard_mapping_reply(m_connection, mappingCookie, nullptr));
    Reply<xcb_get_modifier_mapping_reply_t> modifiers(
        xcb_get_modifier_mapping_reply(m_connection, modifierCookie, nullptr));
    m_keysyms.clear();
    // If the reply fails this stays 0, which keycodeFor() takes as having no keyboard table.
    m_keysymsPerKeycode = 0;
    if (mapping) {
        m_keysymsPerKeycode = mapping->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
        m_keysyms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(mapping.get()));
    }

    auto holds = [this](quint8 keycode, quint32 keysym) {
        // The table holds one row of keysyms per keycode. With a lowest keycode of 8 and 7 keysyms
        // each, keycode 38 covers entries 210 to 216.
        const size_t first = size_t(keycode - m_minKeycode) * m_keysymsPerKeycode;
        for (size_t i = first; i < first + m_keysymsPerKeycode && i < m_keysyms.size(); ++i)
            if (m_keysyms[i] == keysym)
                return true;
        return false;
    };
    m_numLockMask = m_altMask = m_superMask = 0;
    if (modifiers) {
        const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(modifiers.get());
        const int perModifier = modifiers->keycodes_per_modifier;
        // Mod1 to Mod5: find which one Num Lock, Alt and Super sit on in this layout.
        for (int index = 3; index < 8; ++index) {
            // The reply has eight rows in the order Shift, Lock, Control, Mod1 to Mod5, so row 3
            // is Mod1 with bit 8 and row 4 is Mod2 with bit 16.
            for (int k = 0; k < perModifier; ++k) {
                const xcb_keycode_t code = codes[index * perModifier + k];
                // Unused slots hold keycode 0, which would give a negative row in holds().
                if (code < m_minKeycode)
                    continue;
                const quint16 bit = quint16(1u << index);
                // The first modifier found wins for each of the three, so a later row with the
                // same key changes nothing.
                if (!m_numLockMask && holds(code, XK_Num_Lock))
                    m_numLockMask = bit;
                if (!m_altMask && holds(code, XK_Alt_L))
                    m_altMask = bit;
                if (!m_superMask && holds(code, XK_Super_L))
                    m_superMask = bit;
            }
        }
    }
    // Alt and Super fall back to their customary modifiers, since a mask of 0 would grab the key
    // without them. Num Lock has no fallback: 0 just means fewer variants.
    if (!m_altMask)
        m_altMask = XCB_MOD_MASK_1;
    if (!m_superMask)
        m_superMask = XCB_MOD_MASK_4;
}

std::vector<quint16> X11HotKeyPlatform::lockVariants() const {
    // A grab matches the exact modifier state, so each lock combination needs its own. With Num
    // Lock on Mod2 the variants are 0, 2, 16 and 18; without a Num Lock modifier only the first
    // two remain.
    std::vector<quint16> variants{0, XCB_MOD_MASK_LOCK};
    if (m_numLockMask) {
        variants.push_back(m_numLockMask);
        variants.push_back(m_numLockMask | XCB_MOD_MASK_LOCK);
    }
    return variants;
}

bool X11HotKeyPlatform::grab(Grab& g) {
    // Worked out anew on each call, because regrabAll() comes here after the mapping changed.
    // Keycode 0 must stop here: to the server it means any key.
    g.keycode = keycodeFor(quint16(g.keyCode));
    if (!g.keycode)
        return false;

    const quint64 modifiers = ShortcutKeys::modifiersFromCarbon(g.carbonModifiers);
    // Starts from zero because a renewed grab still carries its old mask. Control and option with
    // Alt on Mod1 give 4 + 8 = 12.
    g.mask = 0;
    if (modifiers & KeyCombo::shift)
        g.mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & KeyCombo::control)
        g.mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & KeyCombo::option)
        g.mask |= m_altMask;
    if (modifiers & KeyCombo::command)
        g.mask |= m_superMask;

    // All variants are requested before the first answer is awaited, so the wait is about one
    // round trip.
    std::vector<xcb_void_cookie_t> cookies;
    for (quint16 variant : lockVariants())
        cookies.push_back(xcb_grab_key_checked(m_connection, 1, m_root, g.mask | variant, g.keycode,
                                               XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    bool refused = false;
    // One refused variant refuses the whole hot key, as it would otherwise work or fail depending
    // on the lock keys. The loop still goes through every cookie to collect and free each error.
    for (xcb_void_cookie_t cookie : cookies) {
        // BadAccess: another client holds this combination.
        if (xcb_generic_error_t* error = xcb_request_check(m_connection, cookie)) {
            refused = true;
            std::free(error);
        }
    }
    if (refused)
        ungrab(g); // releases only the variants we hold
    // Waiting for the answers may have queued events the socket will not announce again.
    queueDrain();
    return !refused;
}

// The physical key the code stands for, whatever the layout, so that the key the user pressed
// when recording is the key that fires. Only where the server numbers its keys otherwise (no
// keysym on that keycode) is the key found through the symbol it types on the layout in use.
quint8 X11HotKeyPlatform::keycodeFor(quint16 code) const {
    if (m_keysymsPerKeycode == 0)
        return 0;
    const auto hasSymbols = [this](quint32 keycode) {
        const size_t first = size_t(keycode - m_minKeycode) * m_keysymsPerKeycode;
        for (size_t i = first; i < first + m_keysymsPerKeycode && i < m_keysyms.size(); ++i)
            if (m_keysyms[i] != 0)
                return true;
        return false;
    };
    // The table ends at the server's highest keycode, so a larger number has no symbols and the
    // cast to eight bits loses nothing.
    if (const auto physical = KeyCodeTable::xKeycodeFor(code);
        physical && *physical >= m_minKeycode && hasSymbols(*physical))
        return quint8(*physical);
    const auto keysym = KeyCodeTable::keysymFor(code);
    if (!keysym)
        return 0;
    // Prefer the key that types the symbol unshifted.
    for (size_t column = 0; column < m_keysymsPerKeycode; ++column) {
        // Goes down one column at a time, so a key with the symbol in column 0 beats a lower
        // keycode that has it in column 1. The row gives the keycode: entry 210 with 7 per key and
        // a lowest keycode of 8 is 8 + 30 = 38.
        for (size_t i = column; i < m_keysyms.size(); i += m_keysymsPerKeycode) {
            if (m_keysyms[i] == *keysym)
                return quint8(m_minKeycode + i / m_keysymsPerKeycode);
        }
    }
    return 0;
}

void X11HotKeyPlatform::ungrab(const Grab& g) {
    if (!g.keycode)
        return;
    for (quint16 variant : lockVariants())
        xcb_ungrab_key(m_connection, g.keycode, m_root, g.mask | variant);
    // Nothing waits for an answer here, so without the flush the requests could sit in the output
    // buffer.
    xcb_flush(m_connection);
}

void X11HotKeyPlatform::regrabAll() {
    for (Grab& g : m_grabs) {
        // Comes first because it needs the keycode and mask of the last grab, which grab()
        // overwrites. An entry that cannot be grabbed now keeps its reference and is tried again
        // at the next mapping change.
        ungrab(g);
        grab(g);
    }
}

void X11HotKeyPlatform::queueDrain() {
    // Queued rather than called directly, so that no hot key fires in the middle of a
    // registration.
    QMetaObject::invokeMethod(this, &X11HotKeyPlatform::drainEvents, Qt::QueuedConnection);
}

void X11HotKeyPlatform::drainEvents() {
    xcb_generic_event_t* event = xcb_poll_for_event(m_connection);
    while (event) {
        // Looks one event ahead, since only the following event tells a repeat from a real
        // release. It is null when the queue is empty.
        xcb_generic_event_t* next = xcb_poll_for_event(m_connection);
        bool skipNext = false;
        handleEvent(event, next, skipNext);
        std::free(event);
        if (skipNext) {
            // The press of a repeat pair is dropped unhandled, so it must be freed here and
            // another event fetched in its place.
            std::free(next);
            next = xcb_poll_for_event(m_connection);
        }
        event = next;
    }
    if (xcb_connection_has_error(m_connection) && m_notifier)
        m_notifier->setEnabled(false); // the server went away; nothing will fire again
}

void X11HotKeyPlatform::handleEvent(const xcb_generic_event_t* event,
                                    const xcb_generic_event_t* next, bool& skipNext) {
    const quint8 type = event->response_type & 0x7f;
    if (type == XCB_MAPPING_NOTIFY) {
        // The order matters: the renewed grabs take their keycodes and masks from the new tables.
        readKeyboardMapping();
        regrabAll();
    } else if (type == XCB_KEY_RELEASE) {
        const auto* release = reinterpret_cast<const xcb_key_release_event_t*>(event);
        // Auto-repeat shows as a release and a press at the same instant: the key stays held.
        if (next && (next->response_type & 0x7f) == XCB_KEY_PRESS) {
            const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(next);
            // Same key and same time stamp: both events are swallowed and m_heldKeycode stays set,
            // so holding the key down fires once.
            if (press->detail == release->detail && press->time == release->time) {
                skipNext = true;
                return;
            }
        }
        if (release->detail == m_heldKeycode)
            m_heldKeycode = 0;
    } else if (type == XCB_KEY_PRESS) {
        const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
        // Caps Lock and Num Lock are taken out to match the stored mask: Control with Num Lock on
        // Mod2 arrives as 20 and is compared as 4.
        const quint16 state = press->state & modifierBits & ~(XCB_MOD_MASK_LOCK | m_numLockMask);
        for (const Grab& g : m_grabs) {
            if (g.keycode != press->detail || g.mask != state)
                continue;
            if (m_heldKeycode == press->detail)
                return; // still held: one press, one trigger
            // Set before the call, so the key already counts as held while the handler runs.
            // Returning right after it keeps the loop from going on over m_grabs, which a handler
            // may have changed.
            m_heldKeycode = press->detail;
            handlePress(g.signature, g.id);
            return;
        }
    }
}
