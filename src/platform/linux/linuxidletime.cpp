#include "linuxidletime.h"

#include "dbusservices.h"

LinuxIdleTime::LinuxIdleTime(const QDBusConnection& sessionBus, const QDBusConnection& systemBus,
                             QObject* parent)
    : QObject(parent)
    , m_mutter(sessionBus)
    , m_logind(systemBus)
    , m_mutterWatcher(MutterIdleTime::service, sessionBus,
                      QDBusServiceWatcher::WatchForRegistration |
                          QDBusServiceWatcher::WatchForUnregistration) {
    m_mutterPresent = DBusServices::isPresent(sessionBus, MutterIdleTime::service);
    connect(&m_mutterWatcher, &QDBusServiceWatcher::serviceRegistered, this,
            [this] { m_mutterPresent = true; });
    connect(&m_mutterWatcher, &QDBusServiceWatcher::serviceUnregistered, this,
            [this] { m_mutterPresent = false; });
}

double LinuxIdleTime::secondsSinceLastInput() {
    if (const auto idle = m_x11.query()) {
        m_lastBackend = Backend::x11;
        return *idle;
    }
    if (m_mutterPresent) {
        if (const auto idle = m_mutter.query()) {
            m_lastBackend = Backend::mutter;
            return *idle;
        }
    }
    if (const auto idle = m_logind.query()) {
        m_lastBackend = Backend::logind;
        return *idle;
    }
    // Nothing can tell: count the user as present, so nothing is done behind their back.
    m_lastBackend = Backend::none;
    return 0.0;
}
