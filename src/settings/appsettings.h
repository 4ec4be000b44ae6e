#pragma once

#include "appearancemode.h"
#include "automaticmode.h"
#include "keycombo.h"
#include "operatingmode.h"
#include "schedulerule.h"
#include "sessionpreset.h"

#include <QObject>
#include <QVariant>
#include <memory>
#include <optional>

class QSettings;

// The user's preferences. Every assignment is stored, announced (also when the value is the
// same) and written to the store at once; numbers are clamped into their ranges, with the
// out-of-range value announced first and only the clamped value written.
class AppSettings : public QObject {
    Q_OBJECT

    Q_PROPERTY(OperatingMode::Value mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(qint64 intervalSeconds READ intervalSeconds WRITE setIntervalSeconds NOTIFY
                   intervalSecondsChanged)
    Q_PROPERTY(
        qint64 moveDistance READ moveDistance WRITE setMoveDistance NOTIFY moveDistanceChanged)
    Q_PROPERTY(bool onlyWhenIdle READ onlyWhenIdle WRITE setOnlyWhenIdle NOTIFY onlyWhenIdleChanged)
    Q_PROPERTY(qint64 smartIdleThreshold READ smartIdleThreshold WRITE setSmartIdleThreshold NOTIFY
                   smartIdleThresholdChanged)
    Q_PROPERTY(SessionPreset::Value sessionPreset READ sessionPreset WRITE setSessionPreset NOTIFY
                   sessionPresetChanged)
    Q_PROPERTY(qint64 customDurationMinutes READ customDurationMinutes WRITE
                   setCustomDurationMinutes NOTIFY customDurationMinutesChanged)
    Q_PROPERTY(AppearanceMode::Value appearance READ appearance WRITE setAppearance NOTIFY
                   appearanceChanged)
    Q_PROPERTY(bool activateOnLaunch READ activateOnLaunch WRITE setActivateOnLaunch NOTIFY
                   activateOnLaunchChanged)
    Q_PROPERTY(bool rememberSettings READ rememberSettings WRITE setRememberSettings NOTIFY
                   rememberSettingsChanged)
    Q_PROPERTY(bool notificationsEnabled READ notificationsEnabled WRITE setNotificationsEnabled
                   NOTIFY notificationsEnabledChanged)
    Q_PROPERTY(bool hideDockIcon READ hideDockIcon WRITE setHideDockIcon NOTIFY hideDockIconChanged)
    Q_PROPERTY(bool showMenuBarCountdown READ showMenuBarCountdown WRITE setShowMenuBarCountdown
                   NOTIFY showMenuBarCountdownChanged)
    Q_PROPERTY(bool hasCompletedOnboarding READ hasCompletedOnboarding WRITE
                   setHasCompletedOnboarding NOTIFY hasCompletedOnboardingChanged)
    Q_PROPERTY(bool pauseOnBattery READ pauseOnBattery WRITE setPauseOnBattery NOTIFY
                   pauseOnBatteryChanged)
    Q_PROPERTY(bool stopOnLowBattery READ stopOnLowBattery WRITE setStopOnLowBattery NOTIFY
                   stopOnLowBatteryChanged)
    Q_PROPERTY(qint64 lowBatteryThreshold READ lowBatteryThreshold WRITE setLowBatteryThreshold
                   NOTIFY lowBatteryThresholdChanged)
    Q_PROPERTY(QVariant hotKey READ hotKeyVariant WRITE setHotKeyVariant NOTIFY hotKeyChanged)
    Q_PROPERTY(bool scheduleEnabled READ scheduleEnabled WRITE setScheduleEnabled NOTIFY
                   scheduleEnabledChanged)
    Q_PROPERTY(QList<ScheduleRule> scheduleRules READ scheduleRules WRITE setScheduleRules NOTIFY
                   scheduleRulesChanged)
    Q_PROPERTY(AutomaticMode::Value automaticMode READ automaticMode WRITE setAutomaticMode NOTIFY
                   automaticModeChanged)
    Q_PROPERTY(qint64 automaticDurationMinutes READ automaticDurationMinutes WRITE
                   setAutomaticDurationMinutes NOTIFY automaticDurationMinutesChanged)
    Q_PROPERTY(QStringList automationApps READ automationApps WRITE setAutomationApps NOTIFY
                   automationAppsChanged)
    Q_PROPERTY(bool holdWhileMediaPlays READ holdWhileMediaPlays WRITE setHoldWhileMediaPlays NOTIFY
                   holdWhileMediaPlaysChanged)
    Q_PROPERTY(
        bool mediaAnySound READ mediaAnySound WRITE setMediaAnySound NOTIFY mediaAnySoundChanged)
    Q_PROPERTY(qint64 mediaGraceSeconds READ mediaGraceSeconds WRITE setMediaGraceSeconds NOTIFY
                   mediaGraceSecondsChanged)
    Q_PROPERTY(bool holdWhileFullScreen READ holdWhileFullScreen WRITE setHoldWhileFullScreen NOTIFY
                   holdWhileFullScreenChanged)

public:
    // The store keys, in declaration order. Each key is spelled exactly like its property.
    enum class Key {
        mode,
        intervalSeconds,
        moveDistance,
        onlyWhenIdle,
        smartIdleThreshold,
        sessionPreset,
        customDurationMinutes,
        appearance,
        activateOnLaunch,
        rememberSettings,
        notificationsEnabled,
        hideDockIcon,
        showMenuBarCountdown,
        hasCompletedOnboarding,
        pauseOnBattery,
        stopOnLowBattery,
        lowBatteryThreshold,
        hotKey,
        scheduleEnabled,
        scheduleRules,
        // Automatic sessions: their mode, their length in minutes (0: until the last of what
        // holds them ends), and the apps (desktop entry ids) whose running holds one.
        automaticMode,
        automaticDurationMinutes,
        automationApps,
        // Sessions held while media plays: whether, whether any sound counts (or only media
        // players), and how many seconds a session outlives the last one; and while the active
        // window is full screen.
        holdWhileMediaPlays,
        mediaAnySound,
        mediaGraceSeconds,
        holdWhileFullScreen,
    };
    Q_ENUM(Key)

    // The most apps the list holds, and the longest id of one.
    static constexpr int maxAutomationApps = 64;
    static constexpr int maxAppIdLength = 255;

    static QString keyName(Key key);
    // The keys that a launch reset and a reset to defaults remove.
    static const QList<Key>& resettableKeys();

    // The standard per-user store ($XDG_CONFIG_HOME/tovani/tovani.conf).
    static AppSettings& shared();
    static QString standardStorePath();

    // Takes the store; runs the launch reset and loads.
    explicit AppSettings(std::unique_ptr<QSettings> store, QObject* parent = nullptr);
    ~AppSettings() override;

    OperatingMode::Value mode() const { return m_mode; }
    qint64 intervalSeconds() const { return m_intervalSeconds; }
    qint64 moveDistance() const { return m_moveDistance; }
    bool onlyWhenIdle() const { return m_onlyWhenIdle; }
    qint64 smartIdleThreshold() const { return m_smartIdleThreshold; }
    SessionPreset::Value sessionPreset() const { return m_sessionPreset; }
    qint64 customDurationMinutes() const { return m_customDurationMinutes; }
    AppearanceMode::Value appearance() const { return m_appearance; }
    bool activateOnLaunch() const { return m_activateOnLaunch; }
    bool rememberSettings() const { return m_rememberSettings; }
    bool notificationsEnabled() const { return m_notificationsEnabled; }
    bool hideDockIcon() const { return m_hideDockIcon; }
    bool showMenuBarCountdown() const { return m_showMenuBarCountdown; }
    bool hasCompletedOnboarding() const { return m_hasCompletedOnboarding; }
    bool pauseOnBattery() const { return m_pauseOnBattery; }
    bool stopOnLowBattery() const { return m_stopOnLowBattery; }
    qint64 lowBatteryThreshold() const { return m_lowBatteryThreshold; }
    const std::optional<KeyCombo>& hotKey() const { return m_hotKey; }
    bool scheduleEnabled() const { return m_scheduleEnabled; }
    const QList<ScheduleRule>& scheduleRules() const { return m_scheduleRules; }
    AutomaticMode::Value automaticMode() const { return m_automaticMode; }
    qint64 automaticDurationMinutes() const { return m_automaticDurationMinutes; }
    const QStringList& automationApps() const { return m_automationApps; }
    bool holdWhileMediaPlays() const { return m_holdWhileMediaPlays; }
    bool mediaAnySound() const { return m_mediaAnySound; }
    qint64 mediaGraceSeconds() const { return m_mediaGraceSeconds; }
    bool holdWhileFullScreen() const { return m_holdWhileFullScreen; }

    void setMode(OperatingMode::Value value);
    void setIntervalSeconds(qint64 value);
    void setMoveDistance(qint64 value);
    void setOnlyWhenIdle(bool value);
    void setSmartIdleThreshold(qint64 value);
    void setSessionPreset(SessionPreset::Value value);
    void setCustomDurationMinutes(qint64 value);
    void setAppearance(AppearanceMode::Value value);
    void setActivateOnLaunch(bool value);
    void setRememberSettings(bool value);
    void setNotificationsEnabled(bool value);
    void setHideDockIcon(bool value);
    void setShowMenuBarCountdown(bool value);
    void setHasCompletedOnboarding(bool value);
    void setPauseOnBattery(bool value);
    void setStopOnLowBattery(bool value);
    void setLowBatteryThreshold(qint64 value);
    void setHotKey(const std::optional<KeyCombo>& value);
    void setScheduleEnabled(bool value);
    void setScheduleRules(const QList<ScheduleRule>& value);
    void setAutomaticMode(AutomaticMode::Value value);
    void setAutomaticDurationMinutes(qint64 value);
    // Kept as given, less what no desktop entry id can be (empty, too long, a path) and
    // repeats, and at most maxAutomationApps.
    void setAutomationApps(const QStringList& value);
    void setHoldWhileMediaPlays(bool value);
    void setMediaAnySound(bool value);
    void setMediaGraceSeconds(qint64 value);
    void setHoldWhileFullScreen(bool value);

    // QML sees the shortcut as a KeyCombo or null.
    QVariant hotKeyVariant() const;
    void setHotKeyVariant(const QVariant& value);

    // Removes the resettable keys, turns remembering back on and loads the defaults again.
    Q_INVOKABLE void resetToDefaults();

    // Reads every setting from the store and writes each one back, repaired.
    void load();
    // What the last load repaired beyond a value out of its range, a sentence each: a stored
    // shortcut that may not serve as one, schedule rules that named no time of day.
    const QStringList& loadRepairs() const { return m_loadRepairs; }

    // Why the settings file could not be written the last time it was; empty when it could.
    // The values in memory stay in force meanwhile and are written once the file can be.
    const QString& storeProblem() const { return m_storeProblem; }

signals:
    void storeProblemChanged(const QString& problem);
    void modeChanged(OperatingMode::Value value);
    void intervalSecondsChanged(qint64 value);
    void moveDistanceChanged(qint64 value);
    void onlyWhenIdleChanged(bool value);
    void smartIdleThresholdChanged(qint64 value);
    void sessionPresetChanged(SessionPreset::Value value);
    void customDurationMinutesChanged(qint64 value);
    void appearanceChanged(AppearanceMode::Value value);
    void activateOnLaunchChanged(bool value);
    void rememberSettingsChanged(bool value);
    void notificationsEnabledChanged(bool value);
    void hideDockIconChanged(bool value);
    void showMenuBarCountdownChanged(bool value);
    void hasCompletedOnboardingChanged(bool value);
    void pauseOnBatteryChanged(bool value);
    void stopOnLowBatteryChanged(bool value);
    void lowBatteryThresholdChanged(qint64 value);
    void hotKeyChanged(const QVariant& value);
    void scheduleEnabledChanged(bool value);
    void scheduleRulesChanged(const QList<ScheduleRule>& value);
    void automaticModeChanged(AutomaticMode::Value value);
    void automaticDurationMinutesChanged(qint64 value);
    void automationAppsChanged(const QStringList& value);
    void holdWhileMediaPlaysChanged(bool value);
    void mediaAnySoundChanged(bool value);
    void mediaGraceSecondsChanged(qint64 value);
    void holdWhileFullScreenChanged(bool value);

private:
    template <typename T, typename Signal>
    void assign(Key key, T& field, const T& value, Signal changed);
    void assignInteger(Key key, qint64& field, qint64 value, void (AppSettings::*changed)(qint64));
    void write(Key key, const QVariant& stored);
    void removeResettableKeys();
    void storeEverything();
    void sync();

    std::unique_ptr<QSettings> m_store;
    int m_batchDepth = 0;
    QString m_storeProblem;
    QStringList m_loadRepairs;

    OperatingMode::Value m_mode;
    qint64 m_intervalSeconds;
    qint64 m_moveDistance;
    bool m_onlyWhenIdle;
    qint64 m_smartIdleThreshold;
    SessionPreset::Value m_sessionPreset;
    qint64 m_customDurationMinutes;
    AppearanceMode::Value m_appearance;
    bool m_activateOnLaunch;
    bool m_rememberSettings;
    bool m_notificationsEnabled;
    bool m_hideDockIcon;
    bool m_showMenuBarCountdown;
    bool m_hasCompletedOnboarding;
    bool m_pauseOnBattery;
    bool m_stopOnLowBattery;
    qint64 m_lowBatteryThreshold;
    std::optional<KeyCombo> m_hotKey;
    bool m_scheduleEnabled;
    QList<ScheduleRule> m_scheduleRules;
    AutomaticMode::Value m_automaticMode;
    qint64 m_automaticDurationMinutes;
    QStringList m_automationApps;
    bool m_holdWhileMediaPlays;
    bool m_mediaAnySound;
    qint64 m_mediaGraceSeconds;
    bool m_holdWhileFullScreen;
};
