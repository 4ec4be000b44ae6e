#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace AppearanceMode {
Q_NAMESPACE
QML_ELEMENT

enum Value { system, light, dark };
Q_ENUM_NS(Value)

QString title(Value mode);

} // namespace AppearanceMode
