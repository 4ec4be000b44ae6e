/*
 * Accepts a handler with a fixed reference of 1 but never keeps or calls it, and answers each
 * registration with nullopt so that callers see it fail.
 */
#pragma once

#include "hotkeyplatform.h"

// Where no desktop mechanism is available: nothing registers.
class NullHotKeyPlatform final : public HotKeyPlatform {
public:
    std::optional<quint32> installEventHandler(Handler) override { return 1; }
    void removeEventHandler(quint32) override {}
    std::optional<quint32> registerEventHotKey(quint32, quint32, quint32, quint32) override {
        return std::nullopt;
    }
    void unregisterEventHotKey(quint32) override {}
};
