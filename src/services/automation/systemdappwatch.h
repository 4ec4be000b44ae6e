#pragma once

#include "appwatch.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>

// Apps followed through the user's service manager, where the desktop starts each app in a unit
// of its own: "app-[<launcher>-]<app id>-<random>.scope" or "app-[<launcher>-]<app id>@<random>
// .service", the id escaped as systemd escapes unit names. Its UnitNew and UnitRemoved signals
// say when one starts and ends: nothing is polled.
class SystemdAppWatch final : public AppWatch {
    Q_OBJECT

public:
    // Whether the user's service manager is on `bus`.
    static bool isAvailable(const QDBusConnection& bus);
    explicit SystemdAppWatch(QDBusConnection bus, QObject* parent = nullptr);

    void follow(const QList<DesktopApps::App>& apps) override;
    QSet<QString> running() const override;

    // The id's form in a unit name: "-" and other bytes outside [A-Za-z0-9:_.] as "\xNN".
    static QString escaped(const QString& id);
    // Whether the unit was started for the app of `id`.
    static bool isUnitOf(const QString& unit, const QString& id);

private slots:
    // UnitNew and UnitRemoved: (unit's name, its object).
    void unitNew(const QDBusMessage& message);
    void unitRemoved(const QDBusMessage& message);

private:
    void subscribe();
    void update();

    QDBusConnection m_bus;
    QList<DesktopApps::App> m_apps;
    QSet<QString> m_units;
    QSet<QString> m_running;
    bool m_subscribed = false;
};
