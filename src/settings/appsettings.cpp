/*
 * Keeps the settings in memory as typed fields and mirrors them to an INI file through QSettings.
 * A setter updates its field, emits its signal and hands the stored form to write(), which syncs
 * the file at once unless m_batchDepth is above zero. load() feeds each stored value through those
 * same setters, so a hand-edited file meets the same limits as a live change, and the corrected
 * result is written back. SettingsTable supplies each key's kind, default and range, and the key's
 * name links the store entry to the Qt property.
 */
#include "appsettings.h"

#include "enumtext.h"
#include "settingstable.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
using SettingsTable::definition;
using Key = AppSettings::Key;

// The store's integer conversion: whole numbers as they are, other numbers truncated and
// saturated, anything that is not a number 0.
qint64 storedInteger(const QVariant& value) {
    // An INI file yields text, so "12" converts here, while "12.7" fails and goes on to the
    // conversion by way of double, which gives 12.
    bool ok = false;
    const qint64 whole = value.toLongLong(&ok);
    if (ok)
        return whole;
    const double real = value.toDouble(&ok);
    // NaN would pass both comparisons below as false and reach the cast, which is undefined for
    // it.
    if (!ok || std::isnan(real))
        return 0;
    // Just under the largest qint64 (about 9.22e18): casting a double beyond the type's range is
    // undefined, so such values, infinities included, are caught before the cast.
    constexpr double limit = 9.2e18;
    if (real >= limit)
        return std::numeric_limits<qint64>::max();
    if (real <= -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(real);
}

// The store's Boolean conversion: "true"/"yes" in any case, or a non-zero number.
bool storedBoolean(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Numbers count only as text, the form an INI file gives them: "1" is true, "0.0" is false,
    // and "on" is false because it does not parse.
    if (value.typeId() != QMetaType::QString)
        return false;
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("yes"))
        return true;
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok && number != 0.0;
}

// QSettings marks byte arrays in the file, so they come back as QByteArray. Plain text typed in by
// hand comes back as a string and is not taken for data.
bool isData(const QVariant& value) {
    return value.typeId() == QMetaType::QByteArray;
}

// The table keeps each default as an integer, whatever the setting's type; these three helpers
// turn it into the type of the field.
template <typename E> E defaultCase(Key key) {
    return static_cast<E>(definition(key).defaultValue);
}
qint64 defaultInteger(Key key) {
    return definition(key).defaultValue;
}
bool defaultBoolean(Key key) {
    return definition(key).defaultValue != 0;
}

// No shortcut is kept as empty data, so that it survives a restart and differs from a
// shortcut that was never set.
QByteArray storedHotKey(const std::optional<KeyCombo>& value) {
    // load() tells the cases apart: empty data means no shortcut, a missing entry means the
    // default one.
    return value ? value->toJson() : QByteArray("");
}

// A desktop entry's id as the autostart and launcher specifications name it: the file's name
// without ".desktop", never a path.
bool isAppId(const QString& id) {
    // The length is counted in UTF-16 units. "a/b" fails for its slash, ".a" for its leading dot,
    // and an id with a line break for its control character.
    return !id.isEmpty() && id.size() <= AppSettings::maxAppIdLength &&
           !id.contains(QLatin1Char('/')) && !id.startsWith(QLatin1Char('.')) &&
           std::none_of(id.begin(), id.end(),
                        [](QChar c) { return c.category() == QChar::Other_Control; });
}

// The apps list as data: a JSON array of strings. Anything else reads as no apps.
QByteArray encodedAppList(const QStringList& apps) {
    return QJsonDocument(QJsonArray::fromStringList(apps)).toJson(QJsonDocument::Compact);
}
QStringList decodedAppList(const QByteArray& data) {
    // Data that is not JSON, or whose top level is not an array, gives an empty array here, so the
    // loop adds nothing.
    const QJsonDocument document = QJsonDocument::fromJson(data);
    QStringList apps;
    for (const QJsonValue& value : document.array()) {
        // Entries of another type are skipped and the rest kept: ["a", 3, "b"] gives a and b.
        // Whether an id is acceptable is decided later, in setAutomationApps().
        if (value.isString())
            apps.append(value.toString());
    }
    return apps;
}

// Enums are stored by enumerator name, which load() looks up again, so reordering an enum leaves
// existing files valid while renaming an enumerator makes its stored value read as the default.
template <typename T> QVariant storedForm(const T& value) {
    if constexpr (std::is_enum_v<T>)
        return EnumText::rawValue(value);
    else
        return QVariant::fromValue(value);
}
} // namespace

QString AppSettings::standardStorePath() {
    // The generic location has no application name in it, so the path does not change with the
    // name the running program gives Qt.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tovani/tovani.conf");
}

// The name serves twice, as the entry in the store and as the Qt property that load() and
// storeEverything() use. A key whose name matches no property would not reach its setter, since
// setProperty() would merely create a dynamic property.
QString AppSettings::keyName(Key key) {
    return EnumText::rawValue(key);
}

// What a reset, or a start with remembering turned off, puts back to its default. rememberSettings
// stays out because the constructor must find it at the next start, and hasCompletedOnboarding
// stays out so that it survives both. A new key is reset only if it is added here.
const QList<AppSettings::Key>& AppSettings::resettableKeys() {
    static const QList<Key> keys{
        Key::mode,
        Key::intervalSeconds,
        Key::moveDistance,
        Key::onlyWhenIdle,
        Key::smartIdleThreshold,
        Key::sessionPreset,
        Key::customDurationMinutes,
        Key::appearance,
        Key::activateOnLaunch,
        Key::pauseOnBattery,
        Key::stopOnLowBattery,
        Key::lowBatteryThreshold,
        Key::hotKey,
        Key::scheduleEnabled,
        Key::scheduleRules,
        Key::notificationsEnabled,
        Key::hideDockIcon,
        Key::showMenuBarCountdown,
        Key::automaticMode,
        Key::automaticDurationMinutes,
        Key::automationApps,
        Key::holdWhileMediaPlays,
        Key::mediaAnySound,
        Key::mediaGraceSeconds,
        Key::holdWhileFullScreen,
    };
    return keys;
}

AppSettings& AppSettings::shared() {
    // Created at the first call and never deleted, so the reference stays valid while other static
    // objects are torn down at exit.
    static AppSettings* instance =
        new AppSettings(std::make_unique<QSettings>(standardStorePath(), QSettings::IniFormat));
    return *instance;
}

// The fields start from the table's defaults, so they hold valid values before load() replaces
// them one by one. The store must not be null, as it is used at once.
AppSettings::AppSettings(std::unique_ptr<QSettings> store, QObject* parent)
    : QObject(parent)
    , m_store(std::move(store))
    , m_mode(defaultCase<OperatingMode::Value>(Key::mode))
    , m_intervalSeconds(defaultInteger(Key::intervalSeconds))
    , m_moveDistance(defaultInteger(Key::moveDistance))
    , m_onlyWhenIdle(defaultBoolean(Key::onlyWhenIdle))
    , m_smartIdleThreshold(defaultInteger(Key::smartIdleThreshold))
    , m_sessionPreset(defaultCase<SessionPreset::Value>(Key::sessionPreset))
    , m_customDurationMinutes(defaultInteger(Key::customDurationMinutes))
    , m_appearance(defaultCase<AppearanceMode::Value>(Key::appearance))
    , m_activateOnLaunch(defaultBoolean(Key::activateOnLaunch))
    , m_rememberSettings(defaultBoolean(Key::rememberSettings))
    , m_notificationsEnabled(defaultBoolean(Key::notificationsEnabled))
    , m_hideDockIcon(defaultBoolean(Key::hideDockIcon))
    , m_showMenuBarCountdown(defaultBoolean(Key::showMenuBarCountdown))
    , m_hasCompletedOnboarding(defaultBoolean(Key::hasCompletedOnboarding))
    , m_pauseOnBattery(defaultBoolean(Key::pauseOnBattery))
    , m_stopOnLowBattery(defaultBoolean(Key::stopOnLowBattery))
    , m_lowBatteryThreshold(defaultInteger(Key::lowBatteryThreshold))
    , m_hotKey(KeyCombo::defaultHotKey())
    , m_scheduleEnabled(defaultBoolean(Key::scheduleEnabled))
    , m_automaticMode(defaultCase<AutomaticMode::Value>(Key::automaticMode))
    , m_automaticDurationMinutes(defaultInteger(Key::automaticDurationMinutes))
    , m_holdWhileMediaPlays(defaultBoolean(Key::holdWhileMediaPlays))
    , m_mediaAnySound(defaultBoolean(Key::mediaAnySound))
    , m_mediaGraceSeconds(defaultInteger(Key::mediaGraceSeconds))
    , m_holdWhileFullScreen(defaultBoolean(Key::holdWhileFullScreen)) {
    // With remembering off, the resettable entries go before load() looks, so it finds them
    // missing and takes the defaults. A missing entry must not count as off, hence contains():
    // storedBoolean() gives false for an absent value.
    const QString remember = keyName(Key::rememberSettings);
    // load() writes the result.
    if (m_store->contains(remember) && !storedBoolean(m_store->value(remember)))
        removeResettableKeys();
    load();
}

AppSettings::~AppSettings() = default;

// Reads every key again through its setter, so each change signal is emitted even where the value
// stays the same. Receivers see the keys change one at a time, in the table's load order, with
// later keys still at their former values.
void AppSettings::load() {
    // Holds back the sync in write(); otherwise each key would cost a write of the file.
    ++m_batchDepth;
    // The notes describe the latest load only.
    m_loadRepairs.clear();
    for (Key key : SettingsTable::loadOrder()) {
        const SettingsTable::Definition& def = definition(key);
        const QString name = keyName(key);
        const bool present = m_store->contains(name);
        const QVariant value = present ? m_store->value(name) : QVariant();
        // Keeps the bytes alive for the constData() pointers below.
        const QByteArray nameBytes = name.toLatin1();

        switch (def.kind) {
        case SettingsTable::Kind::enumeration: {
            // Stays the default unless the text matches an enumerator exactly, case included.
            int chosen = static_cast<int>(def.defaultValue);
            if (value.typeId() == QMetaType::QString) {
                const QMetaEnum meta = def.enumeration();
                const QString text = value.toString();
                for (int i = 0; i < meta.keyCount(); ++i) {
                    if (text == QLatin1String(meta.key(i)))
                        chosen = meta.value(i);
                }
            }
            setProperty(nameBytes.constData(), chosen);
            break;
        }
        case SettingsTable::Kind::integer:
            // A value that is present but unreadable counts as 0, which the setter then moves into
            // the key's range; only a missing entry takes the default.
            setProperty(nameBytes.constData(), present ? storedInteger(value) : def.defaultValue);
            break;
        case SettingsTable::Kind::boolean:
            setProperty(nameBytes.constData(),
                        present ? storedBoolean(value) : def.defaultValue != 0);
            break;
        case SettingsTable::Kind::ruleList:
            // The decoder gets m_loadRepairs to note what it mended; a list it cannot decode at
            // all becomes an empty one.
            setScheduleRules(isData(value)
                                 ? ScheduleRule::decodeList(value.toByteArray(), &m_loadRepairs)
                                       .value_or(QList<ScheduleRule>())
                                 : QList<ScheduleRule>());
            break;
        case SettingsTable::Kind::appList:
            setAutomationApps(isData(value) ? decodedAppList(value.toByteArray()) : QStringList());
            break;
        case SettingsTable::Kind::keyCombo:
            // Missing entries and entries that are not data take the default shortcut, unlike the
            // empty data handled next.
            if (!isData(value)) {
                setHotKey(KeyCombo::defaultHotKey());
            } else if (value.toByteArray().isEmpty()) {
                setHotKey(std::nullopt);
            } else {
                const auto stored = KeyCombo::fromJson(value.toByteArray());
                // A key grabbed from the whole desktop without Ctrl, Alt or Super would
                // swallow that key in every program.
                if (stored && !stored->qualifiesAsShortcut()) {
                    m_loadRepairs << QStringLiteral(
                                         "the stored shortcut (key code %1, modifiers %2, "
                                         "\"%3\") may not serve as one; the default takes "
                                         "its place")
                                         .arg(stored->keyCode)
                                         .arg(stored->modifiers)
                                         .arg(stored->keyLabel);
                    setHotKey(KeyCombo::defaultHotKey());
                } else {
                    // Data that does not parse leaves `stored` empty, so it ends as no shortcut
                    // and is written back as such.
                    setHotKey(stored);
                }
            }
            break;
        }
    }
    --m_batchDepth;
    // The setters have put every value into the store by now, so this one sync saves them all,
    // corrections included.
    sync();
}

void AppSettings::resetToDefaults() {
    // One write, by load(), once the defaults are in memory.
    ++m_batchDepth;
    // The batch matters here beyond saving a write: if a sync ran now and the file were missing,
    // storeEverything() would put the old values from memory back, and load() would read those
    // instead of the defaults.
    removeResettableKeys();
    // Not among the resettable keys, so it has to be set by hand.
    setRememberSettings(true);
    --m_batchDepth;
    load();
}

// Touches the store only; the fields keep their values until load() runs, so a caller must follow
// up with it.
void AppSettings::removeResettableKeys() {
    for (Key key : resettableKeys())
        m_store->remove(keyName(key));
}

// An invalid variant removes the entry. Outside a batch the change goes to the file at once, so a
// crash later loses no setting already changed.
void AppSettings::write(Key key, const QVariant& stored) {
    if (stored.isValid())
        m_store->setValue(keyName(key), stored);
    else
        m_store->remove(keyName(key));
    if (m_batchDepth == 0)
        sync();
}

// Every value as it is in memory, into the store.
void AppSettings::storeEverything() {
    // Without the batch each write() would call sync(), which finds the file still missing and
    // calls this method again, without end.
    ++m_batchDepth;
    for (const SettingsTable::Definition& def : SettingsTable::all()) {
        const QByteArray name = keyName(def.key).toLatin1();
        // Used for the enumeration, integer and Boolean kinds; the lists and the shortcut are
        // encoded from their fields instead.
        const QVariant value = property(name.constData());
        switch (def.kind) {
        case SettingsTable::Kind::enumeration:
            // Turns the number back into the enumerator's name, the form that load() matches.
            write(def.key, QString::fromLatin1(def.enumeration().valueToKey(value.toInt())));
            break;
        case SettingsTable::Kind::integer:
            write(def.key, value.toLongLong());
            break;
        case SettingsTable::Kind::boolean:
            write(def.key, value.toBool());
            break;
        case SettingsTable::Kind::ruleList:
            write(def.key, ScheduleRule::encodeList(m_scheduleRules));
            break;
        case SettingsTable::Kind::appList:
            write(def.key, encodedAppList(m_automationApps));
            break;
        case SettingsTable::Kind::keyCombo:
            write(def.key, storedHotKey(m_hotKey));
            break;
        }
    }
    --m_batchDepth;
}

// Brings the file up to date and works out whether saving succeeds. It may replace m_store, so no
// pointer to the QSettings object should be kept across a call.
void AppSettings::sync() {
    const QString path = m_store->fileName();
    // A file deleted or moved away meanwhile gets every value back, not only the last change.
    if (!QFileInfo(path).isFile())
        storeEverything();
    m_store->sync();
    QString problem;
    if (m_store->status() != QSettings::NoError) {
        // QSettings keeps the first error it met for good. A fresh one over the same file
        // shares the unsaved changes, tries them once more and tells how that went.
        auto fresh = std::make_unique<QSettings>(path, m_store->format());
        // The old object is released only once the fresh one exists, so the unsaved changes they
        // share are not dropped in between. The status read next is the fresh one's.
        m_store = std::move(fresh);
        if (m_store->status() == QSettings::AccessError)
            problem = QStringLiteral("cannot write %1; the settings in use are kept and saved "
                                     "once it can be written")
                          .arg(path);
    }
    // Announced only when the text changes: repeated failures give one signal, and the first save
    // that works gives another with an empty text.
    if (problem != m_storeProblem) {
        m_storeProblem = problem;
        emit storeProblemChanged(problem);
    }
}

// Sets without comparing, so an equal value is announced and written too; load() relies on this to
// announce every key. The field is already new when the signal goes out, but the store is not.
template <typename T, typename Signal>
void AppSettings::assign(Key key, T& field, const T& value, Signal changed) {
    field = value;
    emit(this->*changed)(value);
    write(key, storedForm(value));
}

// Announces the value as given and, if it lies outside the key's range, the clamped one after it.
// With a range of 5 to 60, setting 90 emits 90 and then 60, and only 60 is stored. The second
// signal brings a control showing 90 back even when the field held 60 before. Receivers must bear
// the passing out-of-range value.
void AppSettings::assignInteger(Key key, qint64& field, qint64 value,
                                void (AppSettings::*changed)(qint64)) {
    field = value;
    emit(this->*changed)(value);
    const SettingsTable::Definition& def = definition(key);
    // std::clamp needs the table's min to be no greater than its max; otherwise the result is
    // undefined.
    const qint64 clamped = std::clamp(value, def.min, def.max);
    if (clamped != value) {
        field = clamped;
        emit(this->*changed)(clamped);
    }
    write(key, clamped);
}

// clang-format off
void AppSettings::setMode(OperatingMode::Value v) { assign(Key::mode, m_mode, v, &AppSettings::modeChanged); }
// Integer settings go through assignInteger() for their range; Booleans and enums go through
// assign(), which keeps them as given.
void AppSettings::setIntervalSeconds(qint64 v) { assignInteger(Key::intervalSeconds, m_intervalSeconds, v, &AppSettings::intervalSecondsChanged); }
void AppSettings::setMoveDistance(qint64 v) { assignInteger(Key::moveDistance, m_moveDistance, v, &AppSettings::moveDistanceChanged); }
void AppSettings::setOnlyWhenIdle(bool v) { assign(Key::onlyWhenIdle, m_onlyWhenIdle, v, &AppSettings::onlyWhenIdleChanged); }
void AppSettings::setSmartIdleThreshold(qint64 v) { assignInteger(Key::smartIdleThreshold, m_smartIdleThreshold, v, &AppSettings::smartIdleThresholdChanged); }
void AppSettings::setSessionPreset(SessionPreset::Value v) { assign(Key::sessionPreset, m_sessionPreset, v, &AppSettings::sessionPresetChanged); }
void AppSettings::setCustomDurationMinutes(qint64 v) { assignInteger(Key::customDurationMinutes, m_customDurationMinutes, v, &AppSettings::customDurationMinutesChanged); }
void AppSettings::setAppearance(AppearanceMode::Value v) { assign(Key::appearance, m_appearance, v, &AppSettings::appearanceChanged); }
void AppSettings::setActivateOnLaunch(bool v) { assign(Key::activateOnLaunch, m_activateOnLaunch, v, &AppSettings::activateOnLaunchChanged); }
void AppSettings::setRememberSettings(bool v) { assign(Key::rememberSettings, m_rememberSettings, v, &AppSettings::rememberSettingsChanged); }
void AppSettings::setNotificationsEnabled(bool v) { assign(Key::notificationsEnabled, m_notificationsEnabled, v, &AppSettings::notificationsEnabledChanged); }
void AppSettings::setHideDockIcon(bool v) { assign(Key::hideDockIcon, m_hideDockIcon, v, &AppSettings::hideDockIconChanged); }
void AppSettings::setShowMenuBarCountdown(bool v) { assign(Key::showMenuBarCountdown, m_showMenuBarCountdown, v, &AppSettings::showMenuBarCountdownChanged); }
void AppSettings::setHasCompletedOnboarding(bool v) { assign(Key::hasCompletedOnboarding, m_hasCompletedOnboarding, v, &AppSettings::hasCompletedOnboardingChanged); }
void AppSettings::setPauseOnBattery(bool v) { assign(Key::pauseOnBattery, m_pauseOnBattery, v, &AppSettings::pauseOnBatteryChanged); }
void AppSettings::setStopOnLowBattery(bool v) { assign(Key::stopOnLowBattery, m_stopOnLowBattery, v, &AppSettings::stopOnLowBatteryChanged); }
void AppSettings::setLowBatteryThreshold(qint64 v) { assignInteger(Key::lowBatteryThreshold, m_lowBatteryThreshold, v, &AppSettings::lowBatteryThresholdChanged); }
void AppSettings::setScheduleEnabled(bool v) { assign(Key::scheduleEnabled, m_scheduleEnabled, v, &AppSettings::scheduleEnabledChanged); }
void AppSettings::setAutomaticMode(AutomaticMode::Value v) { assign(Key::automaticMode, m_automaticMode, v, &AppSettings::automaticModeChanged); }
void AppSettings::setAutomaticDurationMinutes(qint64 v) { assignInteger(Key::automaticDurationMinutes, m_automaticDurationMinutes, v, &AppSettings::automaticDurationMinutesChanged); }
void AppSettings::setHoldWhileMediaPlays(bool v) { assign(Key::holdWhileMediaPlays, m_holdWhileMediaPlays, v, &AppSettings::holdWhileMediaPlaysChanged); }
void AppSettings::setMediaAnySound(bool v) { assign(Key::mediaAnySound, m_mediaAnySound, v, &AppSettings::mediaAnySoundChanged); }
void AppSettings::setMediaGraceSeconds(qint64 v) { assignInteger(Key::mediaGraceSeconds, m_mediaGraceSeconds, v, &AppSettings::mediaGraceSecondsChanged); }
void AppSettings::setHoldWhileFullScreen(bool v) { assign(Key::holdWhileFullScreen, m_holdWhileFullScreen, v, &AppSettings::holdWhileFullScreenChanged); }
// clang-format on

void AppSettings::setAutomationApps(const QStringList& value) {
    // Filters the list and keeps the order of what remains: "a", "b/c", "a", "d" becomes "a", "d".
    // Ids past the maximum are dropped without a note.
    QStringList apps;
    for (const QString& id : value) {
        if (apps.size() < maxAutomationApps && isAppId(id) && !apps.contains(id))
            apps.append(id);
    }
    m_automationApps = apps;
    // Carries the filtered list, which may differ from the one the caller passed.
    emit automationAppsChanged(apps);
    write(Key::automationApps, encodedAppList(apps));
}

// Takes the combination as given: the qualifiesAsShortcut() test is in load(), not here. An empty
// optional means no shortcut.
void AppSettings::setHotKey(const std::optional<KeyCombo>& value) {
    m_hotKey = value;
    emit hotKeyChanged(hotKeyVariant());
    write(Key::hotKey, storedHotKey(value));
}

void AppSettings::setScheduleRules(const QList<ScheduleRule>& value) {
    m_scheduleRules = value;
    emit scheduleRulesChanged(value);
    // The same encoding as in storeEverything(); the two must stay alike, since load() decodes
    // either.
    write(Key::scheduleRules, ScheduleRule::encodeList(value));
}

// An invalid variant stands for no shortcut, both in the property and in hotKeyChanged().
QVariant AppSettings::hotKeyVariant() const {
    return m_hotKey ? QVariant::fromValue(*m_hotKey) : QVariant();
}

void AppSettings::setHotKeyVariant(const QVariant& value) {
    // The counterpart of hotKeyVariant(): an invalid, null or unrelated value clears the shortcut
    // rather than leaving the current one in place.
    if (value.canConvert<KeyCombo>() && value.isValid() && !value.isNull())
        setHotKey(value.value<KeyCombo>());
    else
        setHotKey(std::nullopt);
}
