/*
 * Holds the definition of each setting in a constant table, which definition() indexes directly by
 * the key's number, and a second list with the order for loading. A new setting needs an entry in
 * both, and its row in the table must stand where its key stands in AppSettings::Key.
 */
#include "settingstable.h"

namespace SettingsTable {

namespace {
using K = AppSettings::Key;

// A plain function for the table to point to: the meta enum is looked up when a caller asks for
// it, not while the table is built.
template <typename E> QMetaEnum metaOf() {
    return QMetaEnum::fromType<E>();
}

Definition enumeration(K key, int value, QMetaEnum (*meta)()) {
    return {key, Kind::enumeration, value, 0, 0, meta};
}
// Both bounds belong to the range, so a default may equal one, as the 0 of
// automaticDurationMinutes does.
Definition integer(K key, qint64 value, qint64 min, qint64 max) {
    return {key, Kind::integer, value, min, max, nullptr};
}
Definition boolean(K key, bool value) {
    return {key, Kind::boolean, value, 0, 0, nullptr};
}

// Row n must describe the key numbered n. A row out of place would give its key the kind, default
// and range of another setting.
const Definition table[] = {
    enumeration(K::mode, OperatingMode::jiggler, metaOf<OperatingMode::Value>),
    integer(K::intervalSeconds, 30, 5, 3600),
    integer(K::moveDistance, 2, 1, 10),
    boolean(K::onlyWhenIdle, true),
    integer(K::smartIdleThreshold, 120, 10, 3600),
    enumeration(K::sessionPreset, SessionPreset::indefinite, metaOf<SessionPreset::Value>),
    integer(K::customDurationMinutes, 90, 1, 1440),
    enumeration(K::appearance, AppearanceMode::system, metaOf<AppearanceMode::Value>),
    boolean(K::activateOnLaunch, false),
    boolean(K::rememberSettings, true),
    boolean(K::notificationsEnabled, false),
    boolean(K::hideDockIcon, true),
    boolean(K::showMenuBarCountdown, false),
    boolean(K::hasCompletedOnboarding, false),
    boolean(K::pauseOnBattery, false),
    boolean(K::stopOnLowBattery, false),
    integer(K::lowBatteryThreshold, 20, 5, 50),
    {K::hotKey, Kind::keyCombo, 0, 0, 0, nullptr},
    boolean(K::scheduleEnabled, false),
    {K::scheduleRules, Kind::ruleList, 0, 0, 0, nullptr},
    enumeration(K::automaticMode, AutomaticMode::sameMode, metaOf<AutomaticMode::Value>),
    integer(K::automaticDurationMinutes, 0, 0, 1440),
    {K::automationApps, Kind::appList, 0, 0, 0, nullptr},
    boolean(K::holdWhileMediaPlays, false),
    boolean(K::mediaAnySound, false),
    integer(K::mediaGraceSeconds, 30, 0, 600),
    boolean(K::holdWhileFullScreen, false),
};

// The same keys as in the table, but hotKey comes after the two schedule settings here and before
// them there, so neither list can stand in for the other.
const K order[] = {
    K::mode,
    K::intervalSeconds,
    K::moveDistance,
    K::onlyWhenIdle,
    K::smartIdleThreshold,
    K::sessionPreset,
    K::customDurationMinutes,
    K::appearance,
    K::activateOnLaunch,
    K::rememberSettings,
    K::notificationsEnabled,
    K::hideDockIcon,
    K::showMenuBarCountdown,
    K::hasCompletedOnboarding,
    K::pauseOnBattery,
    K::stopOnLowBattery,
    K::lowBatteryThreshold,
    K::scheduleEnabled,
    K::scheduleRules,
    K::hotKey,
    K::automaticMode,
    K::automaticDurationMinutes,
    K::automationApps,
    K::holdWhileMediaPlays,
    K::mediaAnySound,
    K::mediaGraceSeconds,
    K::holdWhileFullScreen,
};

// Compares lengths only: a forgotten entry stops the build, but swapped rows or a key listed twice
// pass unnoticed.
static_assert(std::size(table) == 27 && std::size(order) == 27);
} // namespace

// There is no range check, so the key must be a real enumerator, never a number cast from outside.
const Definition& definition(AppSettings::Key key) {
    return table[static_cast<size_t>(key)];
}
std::span<const Definition> all() {
    return table;
}
std::span<const AppSettings::Key> loadOrder() {
    return order;
}

} // namespace SettingsTable
