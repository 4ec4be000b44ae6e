#pragma once

#include "appsettings.h"

#include <QMetaEnum>
#include <span>

// The one table of every setting: its kind, default and range. Key names come from
// AppSettings::Key; nothing else spells them.
namespace SettingsTable {

enum class Kind { enumeration, integer, boolean, keyCombo, ruleList, appList };

struct Definition {
    AppSettings::Key key;
    Kind kind;
    qint64 defaultValue; // enum case, integer, or 0/1; unused for the shortcut and the lists
    qint64 min;          // integers only, inclusive
    qint64 max;
    QMetaEnum (*enumeration)(); // enumerations only
};

const Definition& definition(AppSettings::Key key);
std::span<const Definition> all();
// The order load() reads the settings in.
std::span<const AppSettings::Key> loadOrder();

} // namespace SettingsTable
