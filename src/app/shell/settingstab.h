#pragma once

#include <QObject>
#include <QString>
#include <optional>

// The tabs of the settings window, in their order. Raw values are the case names.
namespace SettingsTab {
Q_NAMESPACE

enum Value { general, power, shortcut, schedule, automation, permissions, about };
Q_ENUM_NS(Value)

QString title(Value tab);
// The symbol name of the tab's icon.
QString symbol(Value tab);
QString rawValue(Value tab);
// None for a text that is not exactly one of the raw values.
std::optional<Value> fromRawValue(QStringView text);
QList<Value> all();

} // namespace SettingsTab
