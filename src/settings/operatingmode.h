#pragma once

#include <QObject>
#include <QString>

namespace OperatingMode {
Q_NAMESPACE

// Order is the order pickers list the modes in.
enum Value { jiggler, keepAwake, displayAwake, smart };
Q_ENUM_NS(Value)

QString title(Value mode);
QString symbol(Value mode);
QString detail(Value mode);

} // namespace OperatingMode
