#pragma once

#include "appcommands.h"
#include "appearance.h"
#include "automationappsmodel.h"
#include "desktoppreferences.h"
#include "enginefixture.h"
#include "fakehotkeyplatform.h"
#include "fakeupdateclient.h"
#include "fileopener.h"
#include "fullscreenholds.h"
#include "hotkeyservice.h"
#include "identitymodel.h"
#include "jsonbundleinfo.h"
#include "loginitemservice.h"
#include "questionprompt.h"
#include "readonlyfolder.h"
#include "schedulerulesmodel.h"
#include "sessionstatus.h"
#include "settingsrouter.h"
#include "shortcutrecorder.h"
#include "taskbarpresence.h"
#include "updatepreferences.h"
#include "updaterservice.h"
#include "windowmanager.h"
#include "windowplacementstore.h"

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// Every shared model the windows show, made as the program makes them but over the engine's
// fakes and a private settings store, and filled into SharedModels. Tests and the screenshot
// renderer steer it through its invokables (from QML as "Fixture").
class UiFixture : public QObject {
    Q_OBJECT
    // The windows shown on request, as "main", "settings:<tab>" or "updates", oldest first.
    Q_PROPERTY(QStringList shownWindows READ shownWindows NOTIFY changed)
    Q_PROPERTY(int accessRequests READ accessRequests NOTIFY changed)
    Q_PROPERTY(int relaunches READ relaunches NOTIFY changed)
    Q_PROPERTY(int pointerQuestions READ pointerQuestions NOTIFY changed)
    // How often the quit command ran.
    Q_PROPERTY(int quits READ quits NOTIFY changed)
    Q_PROPERTY(int accessHelpOpened READ accessHelpOpened NOTIFY changed)
    // The alert sounds the shortcut recorder played.
    Q_PROPERTY(int beeps READ beeps NOTIFY changed)
    // Whether the hot key is held back for a recording.
    Q_PROPERTY(bool hotKeySuspended READ hotKeySuspended NOTIFY changed)
    // The addresses handed to the desktop to open, oldest first.
    Q_PROPERTY(QStringList openedUrls READ openedUrls NOTIFY changed)
    // The autostart folder of the login items, and how often its settings were opened.
    Q_PROPERTY(QString autostartFolder READ autostartFolder CONSTANT)
    Q_PROPERTY(int loginItemsSettingsOpened READ loginItemsSettingsOpened NOTIFY changed)
    Q_PROPERTY(int updateChecks READ updateChecks NOTIFY changed)
    // An update service without a feed, as a build without updates has.
    Q_PROPERTY(UpdaterService* unconfiguredUpdater READ unconfiguredUpdater CONSTANT)

public:
    explicit UiFixture(QObject* parent = nullptr);
    ~UiFixture() override;

    QStringList shownWindows() const { return m_shown; }
    int accessRequests() const { return m_engine->access.requests; }
    int relaunches() const { return m_engine->access.launches; }
    int pointerQuestions() const { return m_engine->prompt.shown; }
    int quits() const { return m_quits; }
    int accessHelpOpened() const { return m_engine->access.settingsOpened; }
    int beeps() const { return m_beeps; }
    bool hotKeySuspended() const { return m_hotKeys->isSuspended(); }
    QStringList openedUrls() const { return m_openedUrls; }
    QString autostartFolder() const;
    // The settings file the models write.
    QString settingsFile() const { return m_engine->store.path(); }
    int loginItemsSettingsOpened() const;
    int updateChecks() const { return m_updateClient->checks; }
    UpdaterService* unconfiguredUpdater() const { return m_unconfiguredUpdater.get(); }

    // A fresh start: the settings of a first launch, no session, no window open, the desktop
    // light.
    Q_INVOKABLE void reset();
    Q_INVOKABLE void setPointerAccess(bool granted);
    // The desktop changes its mind without telling: only a fresh look sees it.
    Q_INVOKABLE void setPointerAccessUnannounced(bool granted);
    Q_INVOKABLE void setBattery(int percent, bool onBattery);
    Q_INVOKABLE void setIdleSeconds(double seconds);
    Q_INVOKABLE void setDesktop(bool dark, bool reduceMotion);
    // Advances the clock by `seconds` and ticks the engine once.
    Q_INVOKABLE void tick(double seconds);
    // A process named `name` begins to hold a session, or ends (by the number begin gave).
    Q_INVOKABLE int beginHolder(const QString& name);
    Q_INVOKABLE void endHolder(int id);
    // How the pointer question is answered: 1000 grant, 1001 start without moving, 1002 cancel.
    Q_INVOKABLE void answerPointerQuestion(int answer);
    Q_INVOKABLE void clearShownWindows();
    // Asks the pointer-access question as a session start in jiggler mode does.
    Q_INVOKABLE void askPointerQuestion();
    // The desktop holds a new login item for the user's approval instead of starting it.
    Q_INVOKABLE void setLoginItemApproval(bool needed);
    // The autostart folder cannot be written (or can again).
    Q_INVOKABLE void setAutostartWritable(bool writable);
    // The user takes Tovani out of the startup programs behind its back.
    Q_INVOKABLE void removeAutostartEntry();
    // How the notification permission is answered: 1 granted, 0 refused, -1 later (through
    // answerNotificationPermission).
    Q_INVOKABLE void setNotificationAnswer(int answer);
    Q_INVOKABLE void answerNotificationPermission(bool granted);
    // Ends a running update check: nothing newer.
    Q_INVOKABLE void finishUpdateCheck();
    // What the program knows about itself, from these bundle values.
    Q_INVOKABLE IdentityModel* identityWith(const QVariantMap& values);
    // Whether the desktop tells which window is full screen (as on GNOME's Wayland it does not).
    Q_INVOKABLE void setFullScreenDetectable(bool detectable);
    // Delivered by the desktop for the addresses the windows open.
    Q_INVOKABLE void openUrl(const QUrl& url);

signals:
    void changed();

private:
    class Desktop;
    class Presence;
    class Factory;
    class LoginItems;

    void build();
    void share();

    std::unique_ptr<EngineFixture> m_engine;
    std::unique_ptr<Desktop> m_desktop;
    std::unique_ptr<Presence> m_presence;
    QTemporaryDir m_state;
    std::unique_ptr<WindowPlacementStore> m_placements;
    std::unique_ptr<SessionStatus> m_status;
    std::unique_ptr<SettingsRouter> m_router;
    std::unique_ptr<WindowManager> m_windows;
    std::unique_ptr<Appearance> m_appearance;
    std::unique_ptr<AppCommands> m_commands;
    std::unique_ptr<JsonBundleInfo> m_bundle;
    std::unique_ptr<UpdatePreferences> m_updatePreferences;
    std::unique_ptr<FileOpener> m_opener;
    FakeUpdateClient* m_updateClient = nullptr;
    std::unique_ptr<UpdaterService> m_updater;
    std::unique_ptr<QuestionPrompt> m_question;
    JsonBundleInfo m_emptyBundle{QJsonObject()};
    std::unique_ptr<UpdaterService> m_unconfiguredUpdater;
    std::unique_ptr<LoginItems> m_loginItemPlatform;
    std::unique_ptr<LoginItemService> m_loginItems;
    std::unique_ptr<IdentityModel> m_identity;
    std::vector<std::unique_ptr<JsonBundleInfo>> m_otherBundles;
    std::vector<std::unique_ptr<IdentityModel>> m_otherIdentities;
    FakeHotKeyPlatform m_hotKeyPlatform;
    std::unique_ptr<HotKeyService> m_hotKeys;
    std::unique_ptr<ShortcutRecorder> m_recorder;
    std::unique_ptr<ScheduleRulesModel> m_scheduleRules;
    // Installed apps of the fixture's own: Firefox, Zoom, Steam and a helper hidden from menus.
    QTemporaryDir m_apps;
    std::unique_ptr<AutomationAppsModel> m_automationApps;
    std::unique_ptr<FullScreenHolds> m_fullScreenHolds;
    bool m_fullScreenDetectable = true;
    std::unique_ptr<ReadOnlyFolder> m_readOnlyAutostart;
    int m_beeps = 0;
    QStringList m_openedUrls;
    QStringList m_shown;
    int m_quits = 0;
};
