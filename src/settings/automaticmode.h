#pragma once

#include "operatingmode.h"

#include <QObject>
#include <QString>
#include <optional>

// The mode of automatic sessions (those a process, a command or an app holds): the one chosen
// for every session, or one of their own.
namespace AutomaticMode {
Q_NAMESPACE

enum Value { sameMode, jiggler, keepAwake, displayAwake, smart };
Q_ENUM_NS(Value)

// None for sameMode.
std::optional<OperatingMode::Value> operatingMode(Value mode);
QString title(Value mode);

} // namespace AutomaticMode
