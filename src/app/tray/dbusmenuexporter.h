#pragma once

#include "dbusmenutypes.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <optional>

class AppCommands;

// The tray icon's context menu over com.canonical.dbusmenu, the form StatusNotifierItem hosts
// (Plasma, GNOME's AppIndicator extension, xfce4-panel, waybar, LXQt) draw themselves, in their
// own look: the program's commands from their one table, in its order, "Quit Tovani" set apart
// by a separator. A click runs the command, on a later turn.
class DBusMenuExporter final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)

public:
    static inline const QString objectPath = QStringLiteral("/MenuBar");
    // The root's id is 0; a command's is its id + 1; the separator's this.
    static constexpr int separatorId = 1000;

    DBusMenuExporter(AppCommands& commands, QDBusConnection bus, QObject* parent = nullptr);
    ~DBusMenuExporter() override;

    // Whether the menu is on the bus at objectPath.
    bool isExported() const { return m_exported; }

    uint version() const { return 3; }
    QString textDirection() const;
    QString status() const { return QStringLiteral("normal"); }
    QStringList iconThemePath() const { return {}; }

public slots:
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                   DBusMenuLayoutItem& layout);
    DBusMenuItemPropertiesList GetGroupProperties(const QList<int>& ids,
                                                  const QStringList& propertyNames);
    QDBusVariant GetProperty(int id, const QString& name);
    void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
    QList<int> EventGroup(const DBusMenuEventList& events);
    bool AboutToShow(int id);
    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

signals:
    void ItemsPropertiesUpdated(const DBusMenuItemPropertiesList& updated,
                                const DBusMenuItemKeysList& removed);
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

private:
    DBusMenuLayoutItem layout() const;
    // The item's properties, only those named when any are; none for an unknown id.
    std::optional<QVariantMap> propertiesOf(int id, const QStringList& names = {}) const;
    // Runs the item's command for a "clicked" event; false for an unknown id.
    bool handle(int id, const QString& eventId);

    AppCommands& m_commands;
    QDBusConnection m_bus;
    bool m_exported = false;
    uint m_revision = 1;
};
