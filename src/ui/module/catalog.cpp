/*
 * Turns the program's enumerations and time texts into lists of maps, numbers and strings that QML
 * can read. The list methods walk the cases of a type and put each value beside its texts, while
 * the small lookups convert between those integers and their raw-value keys. Nothing is stored
 * between calls: a list that depends on a current setting takes it as an argument and is built
 * anew.
 */
#include "catalog.h"

#include "appcommands.h"
#include "appearancemode.h"
#include "automaticmode.h"
#include "controlrules.h"
#include "enumtext.h"
#include "operatingmode.h"
#include "sessionpreset.h"
#include "settingstab.h"
#include "timeformat.h"
#include "weekdayorder.h"

#include <QMetaEnum>
#include <QVariantMap>

namespace {
// An unknown key gives -1. Check for it before passing the result on, because the lookups in the
// other direction cast the integer to the enumeration without testing it.
template <typename E> int valueOf(const QString& key) {
    const auto value = EnumText::fromRaw<E>(key);
    return value ? int(*value) : -1;
}
} // namespace

QVariantList Catalog::modes() {
    QVariantList list;
    for (OperatingMode::Value m : EnumText::allCases<OperatingMode::Value>()) {
        list.append(QVariantMap{{QStringLiteral("value"), int(m)},
                                {QStringLiteral("key"), EnumText::rawValue(m)},
                                {QStringLiteral("title"), OperatingMode::title(m)},
                                {QStringLiteral("symbol"), OperatingMode::symbol(m)},
                                {QStringLiteral("detail"), OperatingMode::detail(m)}});
    }
    return list;
}

QVariantList Catalog::presets() {
    QVariantList list;
    for (SessionPreset::Value p : EnumText::allCases<SessionPreset::Value>()) {
        list.append(QVariantMap{{QStringLiteral("value"), int(p)},
                                {QStringLiteral("key"), EnumText::rawValue(p)},
                                {QStringLiteral("title"), SessionPreset::title(p)},
                                {QStringLiteral("shortTitle"), SessionPreset::shortTitle(p)}});
    }
    return list;
}

QVariantList Catalog::appearances() {
    QVariantList list;
    for (AppearanceMode::Value a : EnumText::allCases<AppearanceMode::Value>()) {
        list.append(QVariantMap{{QStringLiteral("value"), int(a)},
                                {QStringLiteral("key"), EnumText::rawValue(a)},
                                {QStringLiteral("title"), AppearanceMode::title(a)}});
    }
    return list;
}

// Order and keys come from SettingsTab itself rather than from EnumText, unlike the lists above.
QVariantList Catalog::settingsTabs() {
    QVariantList list;
    for (SettingsTab::Value t : SettingsTab::all()) {
        list.append(QVariantMap{{QStringLiteral("value"), int(t)},
                                {QStringLiteral("key"), SettingsTab::rawValue(t)},
                                {QStringLiteral("title"), SettingsTab::title(t)},
                                {QStringLiteral("symbol"), SettingsTab::symbol(t)}});
    }
    return list;
}

QVariantList Catalog::automaticModes() {
    QVariantList list;
    for (AutomaticMode::Value m : EnumText::allCases<AutomaticMode::Value>())
        list.append(QVariantMap{{QStringLiteral("value"), int(m)},
                                {QStringLiteral("title"), AutomaticMode::title(m)}});
    return list;
}

// Values are minutes. With a current length of 45 the list becomes 0, 15, 30, 45, 60, 120, 240,
// 480; with 60 it stays at the seven standard entries.
QVariantList Catalog::automaticLengths(qint64 current) {
    QList<qint64> lengths{0, 15, 30, 60, 120, 240, 480};
    // Without this a stored length outside the standard ones would have no entry to show as
    // selected.
    if (!lengths.contains(current))
        lengths.append(current);
    // The extra length was appended at the end, and sorting moves it to its place.
    std::sort(lengths.begin(), lengths.end());
    QVariantList list;
    // TimeFormat::duration takes seconds, hence the factor 60: 15 minutes are passed as 900. Zero
    // stands for no fixed length and gets its own title.
    for (qint64 minutes : lengths) {
        list.append(QVariantMap{
            {QStringLiteral("value"), minutes},
            {QStringLiteral("title"),
             minutes == 0 ? tr("Until It Ends") : TimeFormat::duration(double(minutes) * 60)}});
    }
    return list;
}

// The integer must be a value of the enumeration, such as one taken from modes(); the same holds
// for the other lookups that take a mode, preset or tab.
QString Catalog::modeKey(int mode) {
    return EnumText::rawValue(OperatingMode::Value(mode));
}
int Catalog::mode(const QString& key) {
    return valueOf<OperatingMode::Value>(key);
}
QString Catalog::modeTitle(int mode) {
    return OperatingMode::title(OperatingMode::Value(mode));
}
QString Catalog::modeDetail(int mode) {
    return OperatingMode::detail(OperatingMode::Value(mode));
}
QString Catalog::presetKey(int preset) {
    return EnumText::rawValue(SessionPreset::Value(preset));
}
int Catalog::preset(const QString& key) {
    return valueOf<SessionPreset::Value>(key);
}
QString Catalog::tabKey(int tab) {
    return SettingsTab::rawValue(SettingsTab::Value(tab));
}
int Catalog::tab(const QString& key) {
    return valueOf<SettingsTab::Value>(key);
}
QString Catalog::clock(double seconds) {
    return TimeFormat::clock(seconds);
}
QString Catalog::duration(double seconds) {
    return TimeFormat::duration(seconds);
}
// Here the values stay in seconds, so the title needs no conversion, unlike in automaticLengths.
QVariantList Catalog::intervalChoices(qint64 current) {
    QVariantList list;
    for (qint64 seconds : ControlRules::intervalChoices(current)) {
        list.append(QVariantMap{{QStringLiteral("value"), seconds},
                                {QStringLiteral("title"), TimeFormat::duration(double(seconds))}});
    }
    return list;
}
// customMinutes matters only for the custom preset; 90 is passed on as 5400 seconds.
QString Catalog::presetMenuTitle(int preset, qint64 customMinutes) {
    const auto value = SessionPreset::Value(preset);
    if (value != SessionPreset::custom)
        return SessionPreset::title(value);
    //: %1 is the custom length: "Custom (1 hr 30 min)".
    return tr("Custom (%1)").arg(TimeFormat::duration(double(customMinutes) * 60));
}
// The key must match the enumerator's name exactly, including case. The ok flag decides, not the
// returned number, so failure is told apart from any command's value.
int Catalog::command(const QString& key) {
    bool ok = false;
    const int id = QMetaEnum::fromType<AppCommands::Id>().keyToValue(key.toLatin1(), &ok);
    return ok ? id : -1;
}

// The locale sets the order of the days, so views should identify a day by its weekday number and
// not by its position in the list.
QVariantList Catalog::weekdays(const QString& localeName) {
    QVariantList list;
    for (const WeekdayOrder::Day& day :
         WeekdayOrder::days(localeName.isEmpty() ? QLocale() : QLocale(localeName))) {
        list.append(QVariantMap{{QStringLiteral("weekday"), day.weekday},
                                {QStringLiteral("symbol"), day.symbol},
                                {QStringLiteral("name"), day.name}});
    }
    return list;
}
