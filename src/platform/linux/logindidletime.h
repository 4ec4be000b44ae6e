#pragma once

#include "clock.h"
#include "idletimesource.h"

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>

class QDBusMessage;

// The coarse last resort: the login session's idle hint, which the desktop sets after its own
// idle delay. Followed through the session's PropertiesChanged signals once the session is
// known, so a query never waits on logind. 0 while the hint is off.
class LogindIdleTime final : public QObject, public IdleTimeSource {
    Q_OBJECT

public:
    // `monotonic` reads CLOCK_MONOTONIC, the clock of IdleSinceHintMonotonic.
    LogindIdleTime(const QDBusConnection& bus, const Clock& monotonic, QObject* parent = nullptr);

    // Reads and follows the session at `sessionPath`.
    void follow(const QString& sessionPath);

    // None until the session answered with an idle hint.
    std::optional<double> secondsSinceLastInput() override;

signals:
    void updated();

private slots:
    void onPropertiesChanged(const QDBusMessage& message);

private:
    void fetch();

    QDBusConnection m_bus;
    const Clock& m_clock;
    QString m_sessionPath;
    QVariantMap m_properties;
};
