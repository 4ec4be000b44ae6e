/*
 * Receives D-Bus calls and turns them into the callbacks supplied at construction. Activate and
 * Open go straight to runWithToken(), while ActivateAction first checks the action's name and
 * parameter. What passes is queued on the event loop, where the token handler runs before the
 * action.
 */
#include "applicationinterface.h"

#include <QDBusVariant>
#include <QTimer>

namespace {
// The caller gets its reply before the action runs (a quit would otherwise drop it).
void later(std::function<void()> action) {
    if (action)
        QTimer::singleShot(0, std::move(action));
}

// D-Bus delivers the elements of a variant list wrapped in QDBusVariant; one layer is removed so
// that the type check sees the value itself.
QVariant unwrap(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDBusVariant>())
        return value.value<QDBusVariant>().variant();
    return value;
}

const QString invalidArgs = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
} // namespace

ApplicationInterface::ApplicationInterface(std::function<void()> activate,
                                           std::map<QString, ActionSpec> actions, QObject* parent)
    : QObject(parent)
    , m_activate(std::move(activate))
    , m_actions(std::move(actions)) {}

bool ApplicationInterface::registerOn(QDBusConnection bus) {
    // False when the path could not be registered, for instance because another object already
    // holds it on this connection.
    return bus.registerObject(objectPath, this,
                              QDBusConnection::ExportAllSlots | QDBusConnection::ExportAdaptors);
}

void ApplicationInterface::Activate(const QVariantMap& platformData) {
    runWithToken(platformData, m_activate);
}

void ApplicationInterface::Open(const QStringList&, const QVariantMap& platformData) {
    runWithToken(platformData, m_activate);
}

void ApplicationInterface::runWithToken(const QVariantMap& platformData,
                                        std::function<void()> action) {
    // Everything is captured by value, so the queued call needs neither this object nor the call's
    // arguments. A token handler set after this point does not affect it.
    later([handler = m_tokenHandler, token = ActivationToken::fromPlatformData(platformData),
           action = std::move(action)] {
        if (handler && !token.isEmpty())
            handler(token);
        if (action)
            action();
    });
}

void ApplicationInterface::ActivateAction(const QString& name, const QVariantList& parameter,
                                          const QVariantMap& platformData) {
    const auto it = m_actions.find(name);
    if (it == m_actions.end()) {
        // A direct C++ call has no message to answer and is refused silently.
        if (calledFromDBus())
            sendErrorReply(invalidArgs, tr("Unknown action '%1'").arg(name));
        return;
    }
    QString text;
    const ActionSpec& spec = it->second;
    if (!parameter.isEmpty()) {
        const QVariant value = unwrap(parameter.first());
        // An empty list is fine for every action and leaves the text empty; otherwise exactly one
        // string is accepted, and only where the action takes one.
        if (!spec.takesString || parameter.size() > 1 ||
            value.metaType() != QMetaType::fromType<QString>()) {
            if (calledFromDBus())
                sendErrorReply(invalidArgs, tr("Wrong parameter for action '%1'").arg(name));
            return;
        }
        text = value.toString();
    }
    // Copies the callback, as spec refers into m_actions.
    runWithToken(platformData, [run = spec.run, text] { run(text); });
}
