/*
 * Registers C++ model classes as QML singletons without touching the classes themselves. For each
 * model a small struct carries the registration macros and a static `create`, which the QML engine
 * calls when it first needs the singleton. `create` fetches the pointer from SharedModels and
 * passes it through `owned`, so engines in the process share one object. SharedModels must
 * therefore be filled before any QML uses these names, and the models must outlive the engines.
 */
#pragma once

// How QML sees the program's models: each as a singleton that is the program's own instance
// (never a second one made by the engine). Their enumerations reach QML as numbers; the Catalog
// gives views the names and lists.
#include "appcommands.h"
#include "appearance.h"
#include "appsettings.h"
#include "automationappsmodel.h"
#include "batterymonitor.h"
#include "fullscreenholds.h"
#include "identitymodel.h"
#include "loginitemservice.h"
#include "permissionsservice.h"
#include "questionprompt.h"
#include "schedulerulesmodel.h"
#include "sessioncontroller.h"
#include "sessionstatus.h"
#include "settingsrouter.h"
#include "sharedmodels.h"
#include "shortcutrecorder.h"
#include "updaterservice.h"
#include "windowmanager.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

namespace QmlModels {
// The instance, kept in C++ hands: the engine must never delete it.
template <typename T> T* owned(T* instance) {
    // Compiled out in builds without assertions, so it catches a forgotten model during
    // development and is no handling of a null pointer.
    Q_ASSERT_X(instance, "QmlModels", "a model is missing from SharedModels");
    // An object without a parent that is handed over by a factory would otherwise fall to the
    // JavaScript engine, which would delete it while C++ still uses it.
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}
} // namespace QmlModels

// moc reads these declarations as written, so each is spelled out.
struct AppSettingsForeign {
    // The struct is never instantiated; it only gives moc a place to read the macros. QML_FOREIGN
    // makes the registration describe AppSettings, with its properties and signals, in place of
    // the struct. That needs the complete type, hence the includes above and not forward
    // declarations.
    Q_GADGET
    QML_FOREIGN(AppSettings)
    QML_NAMED_ELEMENT(AppSettings)
    QML_SINGLETON
public:
    // The name and both parameter types are what Qt looks for in a singleton's factory; with
    // another signature it would not be used. The engines are ignored because the instance exists
    // already.
    static AppSettings* create(QQmlEngine*, QJSEngine*) {
        return QmlModels::owned(SharedModels::instance().settings);
    }
};

struct SessionControllerForeign {
    Q_GADGET
    QML_FOREIGN(SessionController)
    QML_NAMED_ELEMENT(SessionController)
    QML_SINGLETON
public:
    static SessionController* create(QQmlEngine*, QJSEngine*) {
        // SharedModels is read when the engine asks, not at registration, so the pointer may be
        // set after the types are registered. An engine keeps what it got: changing the pointer
        // later does not reach it.
        return QmlModels::owned(SharedModels::instance().session);
    }
};

struct SessionStatusForeign {
    Q_GADGET
    QML_FOREIGN(SessionStatus)
    QML_NAMED_ELEMENT(SessionStatus)
    QML_SINGLETON
public:
    static SessionStatus* create(QQmlEngine*, QJSEngine*) {
        // The return type must match the QML_FOREIGN type, since `owned` passes on the pointer
        // type it is given.
        return QmlModels::owned(SharedModels::instance().status);
    }
};

struct BatteryMonitorForeign {
    Q_GADGET
    QML_FOREIGN(BatteryMonitor)
    QML_NAMED_ELEMENT(BatteryMonitor)
    QML_SINGLETON
public:
    static BatteryMonitor* create(QQmlEngine*, QJSEngine*) {
        return QmlModels::owned(SharedModels::instance().battery);
    }
};

struct PermissionsServiceForeign {
    Q_GADGET
    QML_FOREIGN(PermissionsService)
    QML_NAMED_ELEMENT(PermissionsService)
    QML_SINGLETON
public:
    static PermissionsService* create(QQmlEngine*, QJSEngine*) {
        return QmlModels::owned(SharedModels::instance().permissions);
    }
};

struct SettingsRouterForeign {
    Q_GADGET
    QML_FOREIGN(SettingsRouter)
    QML_NAMED_ELEMENT(SettingsRouter)
    QML_SINGLETON
public:
    static SettingsRouter* create(QQmlEngine*, QJSEngine*) {
        return QmlModels::owned(SharedModels::instance().router);
    }
};

struct WindowManagerForeign {
    Q_GADGET
    QML_FOREIGN(WindowManager)
    QML_NAMED_ELEMENT(WindowManager)
    QML_SINGLETON
public:
    // Returned from the `windows` field.
    static WindowManager* create(QQmlEngine*, QJSEngine*) {
        return QmlModels::owned(SharedModels::instance().windows);
    }
};

struct AppearanceForeign {
    Q_GADGET
    QML_FOREIGN(Appearance)
    QML_NAMED_ELEMENT(Appearance)
    QML_SINGLETON
public:
    static Appearance* create(QQmlEngine*, QJSEngine*) {
        return QmlModels::owned(SharedModels::instance().appearance);
    }
};

struct AppCommandsForeign {
    Q_GADGET
    QML_FOREIGN(AppCommands)
    QML_NAMED_ELEMENT(AppCommands)
    QML_SINGLETON
public:
    static AppCommands* create(QQmlEngine*, QJSEngine*) {
        return QmlModels::owned(SharedModels::instance().commands);
    }
};

struct UpdaterServiceForeign {
    Q_GADGET
    QML_FOREIGN(UpdaterService)
    QML_NAMED_ELEMENT(UpdaterService)
    QML_SINGLETON
public:
    static UpdaterService* create(QQmlEngine*, QJSEngine*) {
        return QmlModels::owned(SharedModels::instance().updater);
    }
};

struct QuestionPromptForeign {
    Q_GADGET
    QML_FOREIGN(QuestionPrompt)
    QML_NAMED_ELEMENT(QuestionPrompt)
    QML_SINGLETON
public:
    static QuestionPrompt* create(QQmlEngine*, QJSEngine*) {
        return QmlModels::owned(SharedModels::instance().question);
    }
};

// QML knows this one as `LoginItems`, so a search for the class name will not find its uses in
// views.
struct LoginItemServiceForeign {
    Q_GADGET
    QML_FOREIGN(LoginItemService)
    QML_NAMED_ELEMENT(LoginItems)
    QML_SINGLETON
public:
    static LoginItemService* create(QQmlEngine*, QJSEngine*) {
        return QmlModels::owned(SharedModels::instance().loginItems);
    }
};

// What the program knows about itself: name, version, links.
struct IdentityModelForeign {
    // Seen from QML as `AppIdentity`.
    Q_GADGET
    QML_FOREIGN(IdentityModel)
    QML_NAMED_ELEMENT(AppIdentity)
    QML_SINGLETON
public:
    static IdentityModel* create(QQmlEngine*, QJSEngine*) {
        return QmlModels::owned(SharedModels::instance().identity);
    }
};

// The QML name carries the suffix `Model`, unlike the C++ class.
struct ShortcutRecorderForeign {
    Q_GADGET
    QML_FOREIGN(ShortcutRecorder)
    QML_NAMED_ELEMENT(ShortcutRecorderModel)
    QML_SINGLETON
public:
    static ShortcutRecorder* create(QQmlEngine*, QJSEngine*) {
        return QmlModels::owned(SharedModels::instance().recorder);
    }
};

// The QML name drops the suffix `Model` that the class has.
struct ScheduleRulesModelForeign {
    Q_GADGET
    QML_FOREIGN(ScheduleRulesModel)
    QML_NAMED_ELEMENT(ScheduleRules)
    QML_SINGLETON
public:
    static ScheduleRulesModel* create(QQmlEngine*, QJSEngine*) {
        return QmlModels::owned(SharedModels::instance().scheduleRules);
    }
};

struct FullScreenHoldsForeign {
    Q_GADGET
    QML_FOREIGN(FullScreenHolds)
    QML_NAMED_ELEMENT(FullScreenHolds)
    QML_SINGLETON
public:
    static FullScreenHolds* create(QQmlEngine*, QJSEngine*) {
        return QmlModels::owned(SharedModels::instance().fullScreenHolds);
    }
};

// Named without `Model` in QML, as with the schedule rules.
struct AutomationAppsModelForeign {
    Q_GADGET
    QML_FOREIGN(AutomationAppsModel)
    QML_NAMED_ELEMENT(AutomationApps)
    QML_SINGLETON
public:
    static AutomationAppsModel* create(QQmlEngine*, QJSEngine*) {
        return QmlModels::owned(SharedModels::instance().automationApps);
    }
};
