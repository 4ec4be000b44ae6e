#include "settingstab.h"

#include "enumtext.h"

namespace SettingsTab {

namespace {
struct Text {
    const char* title;
    const char* symbol;
};

constexpr Text texts[] = {
    {"General", "gearshape"},
    {"Power", "battery.75"},
    {"Shortcut", "command"},
    {"Schedule", "calendar.badge.clock"},
    {"Automation", "bolt.badge.automatic"},
    {"Permissions", "hand.raised"},
    {"About", "info.circle"},
};

const Text& textOf(Value tab) {
    const auto index = static_cast<size_t>(tab);
    return texts[index < std::size(texts) ? index : 0];
}
} // namespace

QString title(Value tab) {
    return QString::fromUtf8(textOf(tab).title);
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
