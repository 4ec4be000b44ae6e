/*
 * Maps incoming D-Bus calls to the handlers given at construction, each run from the event loop
 * instead of inside the call. URIs, platform data and action parameters are not used.
 */
#include "applicationadaptor.h"

#include <QTimer>

ApplicationAdaptor::ApplicationAdaptor(QObject* parent, Handlers handlers)
    : QDBusAbstractAdaptor(parent)
    , m_handlers(std::move(handlers)) {}

namespace {
// The caller gets its reply before the action runs (a quit would otherwise drop it).
void later(const std::function<void()>& action) {
    // Calling an empty std::function would throw, so a handler that was not set is skipped.
    if (action)
        QTimer::singleShot(0, action);
}
} // namespace

void ApplicationAdaptor::Activate(const QVariantMap&) {
    later(m_handlers.activate);
}

void ApplicationAdaptor::Open(const QStringList&, const QVariantMap&) {
    later(m_handlers.activate);
}

void ApplicationAdaptor::ActivateAction(const QString& name, const QVariantList&,
                                        const QVariantMap&) {
    // Names match exactly, case included; any other name does nothing.
    if (name == QLatin1String("toggle"))
        later(m_handlers.toggle);
    else if (name == QLatin1String("toggle-pause"))
        later(m_handlers.togglePause);
    else if (name == QLatin1String("quit"))
        later(m_handlers.quit);
}
