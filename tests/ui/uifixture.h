#pragma once

#include "appcommands.h"
#include "appearance.h"
#include "desktoppreferences.h"
#include "enginefixture.h"
#include "fileopener.h"
#include "jsonbundleinfo.h"
#include "questionprompt.h"
#include "sessionstatus.h"
#include "settingsrouter.h"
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

public:
    explicit UiFixture(QObject* parent = nullptr);
    ~UiFixture() override;

    QStringList shownWindows() const { return m_shown; }
    int accessRequests() const { return m_engine->access.requests; }
    int relaunches() const { return m_engine->access.launches; }
    int pointerQuestions() const { return m_engine->prompt.shown; }
    int quits() const { return m_quits; }

    // A fresh start: the settings of a first launch, no session, no window open, the desktop
    // light.
    Q_INVOKABLE void reset();
    Q_INVOKABLE void setPointerAccess(bool granted);
    Q_INVOKABLE void setBattery(int percent, bool onBattery);
    Q_INVOKABLE void setIdleSeconds(double seconds);
    Q_INVOKABLE void setDesktop(bool dark, bool reduceMotion);
    // Advances the clock by `seconds` and ticks the engine once.
    Q_INVOKABLE void tick(double seconds);
    // How the pointer question is answered: 1000 grant, 1001 start without moving, 1002 cancel.
    Q_INVOKABLE void answerPointerQuestion(int answer);
    Q_INVOKABLE void clearShownWindows();
    // Asks the pointer-access question as a session start in jiggler mode does.
    Q_INVOKABLE void askPointerQuestion();

signals:
    void changed();

private:
    class Desktop;
    class Presence;
    class Factory;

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
    JsonBundleInfo m_bundle{QJsonObject()};
    std::unique_ptr<UpdatePreferences> m_updatePreferences;
    std::unique_ptr<FileOpener> m_opener;
    std::unique_ptr<UpdaterService> m_updater;
    std::unique_ptr<QuestionPrompt> m_question;
    QStringList m_shown;
    int m_quits = 0;
};
