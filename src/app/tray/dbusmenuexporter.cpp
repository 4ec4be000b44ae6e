/*
 * Serves the command table as a one-level menu over D-Bus. Each query goes through propertiesOf,
 * which reads the available commands afresh, so no copy of the menu is kept that could go stale.
 * Clicks arrive through Event or EventGroup, pass through handle and reach AppCommands by a zero
 * timer. When the table changes, the revision goes up and LayoutUpdated tells the hosts to call
 * GetLayout again.
 */
#include "dbusmenuexporter.h"

#include "appcommands.h"

#include <QGuiApplication>
#include <QTimer>

namespace {
// dbusmenu marks a mnemonic with "_"; a title's own underscores are doubled.
QString label(const QString& title) {
    // QString::replace works in place, hence the copy; "a_b" becomes "a__b", which a host shows
    // with one underscore.
    QString escaped = title;
    return escaped.replace(QLatin1Char('_'), QStringLiteral("__"));
}

QVariantMap only(const QVariantMap& properties, const QStringList& names) {
    // An empty name list means no filter, as dbusmenu has it, while a name the item lacks is left
    // out without an error.
    if (names.isEmpty())
        return properties;
    QVariantMap kept;
    for (const QString& name : names) {
        if (properties.contains(name))
            kept.insert(name, properties.value(name));
    }
    return kept;
}
} // namespace

DBusMenuExporter::DBusMenuExporter(AppCommands& commands, QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_commands(commands)
    , m_bus(std::move(bus)) {
    // Qt D-Bus has to know the menu's own argument types before the slots that use them are
    // exported.
    DBusMenuTypes::registerTypes();
    m_exported =
        m_bus.isConnected() &&
        m_bus.registerObject(objectPath, this,
                             QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                 QDBusConnection::ExportAllProperties);
    // "Check for Updates…" comes and goes: the hosts read the menu again.
    connect(&m_commands, &AppCommands::entriesChanged, this,
            [this] { emit LayoutUpdated(++m_revision, 0); });
}

DBusMenuExporter::~DBusMenuExporter() {
    if (m_exported)
        m_bus.unregisterObject(objectPath);
}

QString DBusMenuExporter::textDirection() const {
    return QGuiApplication::layoutDirection() == Qt::RightToLeft ? QStringLiteral("rtl")
                                                                 : QStringLiteral("ltr");
}

std::optional<QVariantMap> DBusMenuExporter::propertiesOf(int id, const QStringList& names) const {
    if (id == 0)
        return only({{QStringLiteral("children-display"), QStringLiteral("submenu")}}, names);
    if (id == separatorId)
        return only({{QStringLiteral("type"), QStringLiteral("separator")}}, names);
    for (const AppCommands::Command& command : m_commands.available()) {
        // The shift by one keeps id 0 free for the root: command 0 is item 1. A command that is
        // not available now matches nothing, so its id counts as unknown.
        if (int(command.id) + 1 == id)
            return only({{QStringLiteral("label"), label(command.title)},
                         {QStringLiteral("enabled"), true},
                         {QStringLiteral("visible"), true}},
                        names);
    }
    return std::nullopt;
}

DBusMenuLayoutItem DBusMenuExporter::layout() const {
    DBusMenuLayoutItem root{0, *propertiesOf(0), {}};
    for (const AppCommands::Command& command : m_commands.available()) {
        const int id = int(command.id) + 1;
        // The separator needs something above it, so a menu that starts with quit gets none.
        if (command.id == AppCommands::quit && !root.children.isEmpty())
            root.children.append({separatorId, *propertiesOf(separatorId), {}});
        // The dereference holds because the id comes from the same table that propertiesOf
        // searches.
        root.children.append({id, *propertiesOf(id), {}});
    }
    return root;
}

uint DBusMenuExporter::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                 DBusMenuLayoutItem& result) {
    const DBusMenuLayoutItem whole = layout();
    if (parentId == 0) {
        result = whole;
        // The tree is one level deep, so any depth but 0, including -1 for no limit, gives the
        // same full answer.
        if (recursionDepth == 0)
            result.children.clear();
    } else if (const auto properties = propertiesOf(parentId)) {
        result = {parentId, *properties, {}}; // the items have no children of their own
    } else {
        sendErrorReply(QDBusError::InvalidArgs,
                       QStringLiteral("No menu item with the id %1").arg(parentId));
        return m_revision;
    }
    // Filtering waits until here so that the root, its children and a single item all go through
    // the same step.
    result.properties = only(result.properties, propertyNames);
    for (DBusMenuLayoutItem& child : result.children)
        child.properties = only(child.properties, propertyNames);
    return m_revision;
}

DBusMenuItemPropertiesList DBusMenuExporter::GetGroupProperties(const QList<int>& ids,
                                                                const QStringList& propertyNames) {
    DBusMenuItemPropertiesList result;
    for (int id : ids) {
        // Unknown ids are skipped, so the result can be shorter than the request.
        if (const auto properties = propertiesOf(id, propertyNames))
            result.append({id, *properties});
    }
    return result;
}

QDBusVariant DBusMenuExporter::GetProperty(int id, const QString& name) {
    const auto properties = propertiesOf(id);
    if (!properties || !properties->contains(name)) {
        sendErrorReply(QDBusError::InvalidArgs,
                       QStringLiteral("No property %1 on the menu item %2").arg(name).arg(id));
        return {};
    }
    return QDBusVariant(properties->value(name));
}

bool DBusMenuExporter::handle(int id, const QString& eventId) {
    if (!propertiesOf(id))
        return false;
    const int command = id - 1;
    // Other events on a known item, such as "hovered", count as handled but run nothing, and so do
    // clicks on the root or the separator.
    if (eventId == QLatin1String("clicked") && id != 0 && id != separatorId) {
        // After the reply: a quit would otherwise drop it.
        QTimer::singleShot(0, &m_commands, [this, command] { m_commands.trigger(command); });
    }
    return true;
}

void DBusMenuExporter::Event(int id, const QString& eventId, const QDBusVariant&, uint) {
    if (!handle(id, eventId))
        sendErrorReply(QDBusError::InvalidArgs,
                       QStringLiteral("No menu item with the id %1").arg(id));
}

QList<int> DBusMenuExporter::EventGroup(const DBusMenuEventList& events) {
    QList<int> errors;
    for (const DBusMenuEvent& event : events) {
        if (!handle(event.id, event.eventId))
            errors.append(event.id);
    }
    // One known id is enough for a normal reply that lists the failed ones; only when each event
    // fails does the call itself fail. An empty list is no error.
    if (!events.isEmpty() && errors.size() == events.size())
        sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("No such menu items"));
    return errors;
}

bool DBusMenuExporter::AboutToShow(int) {
    return false; // the menu is always up to date: LayoutUpdated says when it changes
}

QList<int> DBusMenuExporter::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors) {
    for (int id : ids) {
        if (!propertiesOf(id))
            idErrors.append(id);
    }
    // No item needs a refresh before it is shown; unknown ids go back through idErrors.
    return {};
}
