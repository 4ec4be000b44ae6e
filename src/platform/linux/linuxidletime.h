#pragma once

#include "dbusidletime.h"
#include "x11idletime.h"

#include <QDBusServiceWatcher>
#include <QObject>

// The idle-time source for this desktop, chosen at each query: the X server's count when the
// program runs on X11, else GNOME's idle monitor while it is on the bus, else logind's hint.
class LinuxIdleTime final : public QObject, public IdleTimeSource {
    Q_OBJECT

public:
    enum class Backend { none, x11, mutter, logind };
    Q_ENUM(Backend)

    explicit LinuxIdleTime(const QDBusConnection& sessionBus = QDBusConnection::sessionBus(),
                           const QDBusConnection& systemBus = QDBusConnection::systemBus(),
                           QObject* parent = nullptr);

    double secondsSinceLastInput() override;
    // The source that answered the last query.
    Backend lastBackend() const { return m_lastBackend; }

private:
    X11IdleTime m_x11;
    MutterIdleTime m_mutter;
    LogindIdleTime m_logind;
    QDBusServiceWatcher m_mutterWatcher;
    bool m_mutterPresent = false;
    Backend m_lastBackend = Backend::none;
};
