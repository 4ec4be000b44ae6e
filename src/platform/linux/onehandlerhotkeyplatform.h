#pragma once

#include "hotkeyplatform.h"

// The part every desktop mechanism shares: one press handler, kept until it is removed.
class OneHandlerHotKeyPlatform : public HotKeyPlatform {
public:
    std::optional<quint32> installEventHandler(Handler handler) final {
        m_handler = std::move(handler);
        return 1;
    }
    void removeEventHandler(quint32) final { m_handler = nullptr; }

protected:
    // Hands a press to the handler, if there is one.
    bool handlePress(quint32 signature, quint32 id) const {
        return m_handler && m_handler(signature, id);
    }

private:
    Handler m_handler;
};
