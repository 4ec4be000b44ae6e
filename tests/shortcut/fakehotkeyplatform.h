/*
 * Stands in for the desktop in hot-key tests. Each platform call goes into one log with its
 * arguments, so a test can compare order and values together. The handler given at installation is
 * kept, and a simulated press runs it directly, within the caller's own turn.
 */
#pragma once

#include "hotkeyplatform.h"

#include <QList>
#include <QString>

// Records every call the hot-key service makes and presses keys on request.
class FakeHotKeyPlatform final : public HotKeyPlatform {
public:
    // Fields an operation does not use stay 0, so whole lists of calls can be compared.
    struct Call {
        QString op; // "install", "remove", "register", "unregister"
        quint32 keyCode = 0;
        quint32 modifiers = 0;
        quint32 signature = 0;
        quint32 id = 0;
        quint32 ref = 0;
        bool operator==(const Call&) const = default;
    };
    QList<Call> calls;
    Handler handler;
    int refuseRegistrations = 0; // this many registrations are refused
    quint32 nextRef = 10;

    std::optional<quint32> installEventHandler(Handler h) override {
        handler = std::move(h);
        calls.append({"install"});
        return 77;
    }
    void removeEventHandler(quint32 ref) override {
        handler = nullptr;
        calls.append({"remove", 0, 0, 0, 0, ref});
    }
    std::optional<quint32> registerEventHotKey(quint32 keyCode, quint32 modifiers,
                                               quint32 signature, quint32 id) override {
        // A refusal is logged with ref 0 and uses up no number: after one refusal the next success
        // still gets 10.
        if (refuseRegistrations > 0) {
            --refuseRegistrations;
            calls.append({"register", keyCode, modifiers, signature, id, 0});
            return std::nullopt;
        }
        const quint32 ref = nextRef++;
        calls.append({"register", keyCode, modifiers, signature, id, ref});
        registered = ref;
        return ref;
    }
    void unregisterEventHotKey(quint32 ref) override {
        calls.append({"unregister", 0, 0, 0, 0, ref});
        // Releasing an outdated ref leaves a newer registration in place.
        if (registered == ref)
            registered = 0;
    }

    // A press of the registered key, as the desktop would deliver it.
    bool press() { return handler ? handler(0x544F564E, 1) : false; }

    // 0 means no key is held; refs count up from 10.
    quint32 registered = 0;
    QStringList ops() const {
        QStringList list;
        for (const Call& c : calls)
            list << c.op;
        return list;
    }
};
