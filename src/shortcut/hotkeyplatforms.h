#pragma once

#include "hotkeyplatform.h"

#include <QDBusConnection>
#include <memory>

// The hot-key mechanism of the running desktop: X key grabs when the program runs on X11,
// else the GlobalShortcuts portal on the session bus, else nothing.
std::unique_ptr<HotKeyPlatform>
createHotKeyPlatform(const QDBusConnection& bus = QDBusConnection::sessionBus());
