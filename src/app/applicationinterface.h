#pragma once

#include "activationtoken.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <map>

// org.freedesktop.Application at /app/tovani/Tovani: how a second launch, the desktop's launcher,
// a desktop shortcut or a script reaches the running Tovani. Activate shows Tovani; the actions
// are "toggle", "toggle-pause", "quit", "show-main", "show-settings" (optionally with a tab's
// name) and "check-for-updates". An unknown action or a parameter of the wrong kind gets an
// error reply and changes nothing.
class ApplicationInterface : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    // Runs an action with its parameter: empty, or the one string an action may take.
    using Action = std::function<void(const QString& parameter)>;
    struct ActionSpec {
        Action run;
        // Whether the action takes an optional string parameter.
        bool takesString = false;
    };

    ApplicationInterface(std::function<void()> activate, std::map<QString, ActionSpec> actions,
                         QObject* parent = nullptr);

    // Serves the interface at /app/tovani/Tovani on `bus`, with the adaptors the object has.
    bool registerOn(QDBusConnection bus);
    // The call being handled, for this object's adaptors too: the bus library tells it to the
    // object an adaptor belongs to.
    const QDBusContext& callContext() const { return *this; }
    // Given the desktop's token that came with a call (its platform data), just before the call
    // is acted on.
    void onActivationToken(std::function<void(const ActivationToken&)> handler) {
        m_tokenHandler = std::move(handler);
    }
    static inline const QString objectPath = QStringLiteral("/app/tovani/Tovani");

public slots:
    void Activate(const QVariantMap& platformData);
    void Open(const QStringList& uris, const QVariantMap& platformData);
    void ActivateAction(const QString& name, const QVariantList& parameter,
                        const QVariantMap& platformData);

private:
    void runWithToken(const QVariantMap& platformData, std::function<void()> action);

    std::function<void()> m_activate;
    std::map<QString, ActionSpec> m_actions;
    std::function<void(const ActivationToken&)> m_tokenHandler;
};
