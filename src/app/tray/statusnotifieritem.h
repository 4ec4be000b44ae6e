#pragma once

#include "statusnotifiertypes.h"
#include "trayitem.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <optional>

class QDBusPendingCallWatcher;
class StatusNotifierAdaptor;

// Tovani's own org.kde.StatusNotifierItem at /StatusNotifierItem, registered with the desktop's
// org.kde.StatusNotifierWatcher: at once when one runs, and again whenever one appears (a panel
// that starts after Tovani, or restarts).
class StatusNotifierItem final : public TrayItem {
    Q_OBJECT

public:
    static inline const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
    static inline const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");
    static inline const QString objectPath = QStringLiteral("/StatusNotifierItem");
    // The icon sizes offered; the host picks.
    static constexpr int iconSizes[] = {16, 22, 24, 32, 48};

    explicit StatusNotifierItem(QDBusConnection bus, QObject* parent = nullptr);
    ~StatusNotifierItem() override;

    void setLook(const TrayLook& look) override;
    void setWanted(bool wanted) override;
    Presence presence() const override { return m_presence; }
    QString absenceReason() const override { return m_absenceReason; }

    // The bus name the item is registered under, "org.kde.StatusNotifierItem-<pid>-1".
    QString serviceName() const { return m_serviceName; }

    // Where the context menu is served over com.canonical.dbusmenu on the same connection;
    // "/NO_DBUSMENU", the protocol's "none", until it is set.
    void setMenuPath(const QString& path) { m_menuPath = path; }
    QString menuPath() const { return m_menuPath; }

    // For the adaptor.
    const TrayLook& look() const { return m_look; }
    const SniPixmaps& iconPixmaps() const { return m_pixmaps; }
    // The host's clicks at a point in device pixels (0, 0 when the host does not say).
    void activate(const QPoint& native);
    void contextMenu(const QPoint& native);
    void secondaryActivate();

private slots:
    void hostsChanged();

private:
    // Leaves the bus: the watcher forgets the item when its name goes.
    void withdraw();
    void noteOwner(const QString& owner);
    void askForOwner();
    void registerWithWatcher();
    void askForHost();
    void setPresence(Presence presence, const QString& reason = {});
    // The reply of a call made for the current watcher, or null for an old one.
    bool isCurrent(QDBusPendingCallWatcher* call) const;

    QDBusConnection m_bus;
    QString m_serviceName;
    QString m_menuPath = QStringLiteral("/NO_DBUSMENU");
    StatusNotifierAdaptor* m_adaptor;
    QDBusServiceWatcher m_watcherWatch;
    TrayLook m_look;
    SniPixmaps m_pixmaps;
    bool m_wanted = false;
    Presence m_presence = Presence::unknown;
    QString m_absenceReason;
    // The watcher's unique name, empty while there is none; unset until the bus has told.
    std::optional<QString> m_watcherOwner;
    // Counts the watchers seen, so that an answer from one that has gone is ignored.
    int m_generation = 0;
};
