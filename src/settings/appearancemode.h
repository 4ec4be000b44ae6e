/*
 * Names the appearance choices and registers them with Qt's meta-object system.
 */
#pragma once

#include <QObject>
#include <QString>

namespace AppearanceMode {
Q_NAMESPACE

enum Value { system, light, dark };
Q_ENUM_NS(Value)

QString title(Value mode);

} // namespace AppearanceMode
