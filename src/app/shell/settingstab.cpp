/*
 * Gives each settings tab its translated title and icon name from one table, and turns tabs into
 * raw text and back through the enum helpers.
 */
#include "settingstab.h"

#include "enumtext.h"

#include <QCoreApplication>

namespace SettingsTab {

namespace {
struct Text {
    const char* title;
    const char* symbol;
};

constexpr Text texts[] = {
    {QT_TRANSLATE_NOOP("SettingsTab", "General"), "gearshape"},
    {QT_TRANSLATE_NOOP("SettingsTab", "Power"), "battery.75"},
    {QT_TRANSLATE_NOOP("SettingsTab", "Shortcut"), "command"},
    {QT_TRANSLATE_NOOP("SettingsTab", "Schedule"), "calendar.badge.clock"},
    {QT_TRANSLATE_NOOP("SettingsTab", "Automation"), "bolt.badge.automatic"},
    {QT_TRANSLATE_NOOP("SettingsTab", "Permissions"), "hand.raised"},
    {QT_TRANSLATE_NOOP("SettingsTab", "About"), "info.circle"},
};

// The rows stand in the order of the enum, which serves as the index, so a new tab needs its row
// at the same place. A value outside the table, such as 7 or a negative one, gets the first row.
const Text& textOf(Value tab) {
    const auto index = static_cast<size_t>(tab);
    return texts[index < std::size(texts) ? index : 0];
}
} // namespace

QString title(Value tab) {
    return QCoreApplication::translate("SettingsTab", textOf(tab).title);
}
QString symbol(Value tab) {
    return QString::fromUtf8(textOf(tab).symbol);
}
QString rawValue(Value tab) {
    return EnumText::rawValue(tab);
}
std::optional<Value> fromRawValue(QStringView text) {
    return EnumText::fromRaw<Value>(text);
}
QList<Value> all() {
    return EnumText::allCases<Value>();
}

} // namespace SettingsTab
