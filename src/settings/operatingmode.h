#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace OperatingMode {
Q_NAMESPACE
QML_ELEMENT

// Order is the order pickers list the modes in.
enum Value { jiggler, keepAwake, displayAwake, smart };
Q_ENUM_NS(Value)

QString title(Value mode);
QString symbol(Value mode);
QString detail(Value mode);

} // namespace OperatingMode
