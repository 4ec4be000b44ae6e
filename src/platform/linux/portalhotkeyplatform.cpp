/*
 * Turns one registered hot key into a shortcut bound through the desktop portal. Registering
 * stores the combination and returns at once; the session and the binding follow asynchronously,
 * and the reply to one step starts the next. The m_creating and m_binding flags keep one request
 * of each kind under way, and a reply acts on whatever m_current holds by then. Activations come
 * back as a bus signal and reach the installed handler through handlePress().
 */
#include "portalhotkeyplatform.h"

#include "keycodetable.h"
#include "shortcutkeys.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QStringList>

namespace {

const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString sessionInterface = QStringLiteral("org.freedesktop.portal.Session");

// One entry of BindShortcuts' a(sa{sv}).
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};

// The begin and end calls make the two fields one struct on the wire. The reading operator must
// keep the same field order, and registering the type needs both operators.
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

} // namespace

// The macro specialises a Qt template, so it has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(PortalShortcut)

PortalHotKeyPlatform::PortalHotKeyPlatform(const QDBusConnection& bus, QObject* parent)
    : QObject(parent)
    , m_bus(bus) {
    // The entry type is registered before the list, whose bus signature is built from it.
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
    m_bus.connect(PortalRequest::service, PortalRequest::path, shortcutsInterface,
                  QStringLiteral("Activated"), this, SLOT(onActivated(QDBusMessage)));
}

PortalHotKeyPlatform::~PortalHotKeyPlatform() {
    // Sent without waiting for an answer, so destruction does not block.
    if (!m_session.isEmpty())
        m_bus.asyncCall(QDBusMessage::createMethodCall(PortalRequest::service, m_session,
                                                       sessionInterface, QStringLiteral("Close")));
}

QString PortalHotKeyPlatform::preferredTrigger(quint32 keyCode, quint32 carbonModifiers) {
    const KeyCodeTable::Row* row = KeyCodeTable::rowForCode(quint16(keyCode));
    if (!row)
        return {};
    // The parts are added in a fixed order, so equal combinations give equal text, which
    // bindIfChanged() relies on. Control and option with the C key give "CTRL+ALT+c".
    const quint64 modifiers = ShortcutKeys::modifiersFromCarbon(carbonModifiers);
    QStringList parts;
    if (modifiers & KeyCombo::control)
        parts << QStringLiteral("CTRL");
    if (modifiers & KeyCombo::option)
        parts << QStringLiteral("ALT");
    if (modifiers & KeyCombo::shift)
        parts << QStringLiteral("SHIFT");
    if (modifiers & KeyCombo::command)
        parts << QStringLiteral("LOGO");
    parts << QString::fromLatin1(row->keysymName);
    return parts.join(QLatin1Char('+'));
}

std::optional<quint32> PortalHotKeyPlatform::registerEventHotKey(quint32 keyCode, quint32 modifiers,
                                                                 quint32 signature, quint32 id) {
    const QString trigger = preferredTrigger(keyCode, modifiers);
    if (trigger.isEmpty() || !m_bus.isConnected() || m_unavailable)
        return std::nullopt;
    const quint32 ref = m_nextRef++;
    // Replaces any earlier registration, as there is room for one. The returned reference says
    // that the wish was noted, not that the desktop has bound it.
    m_current = Registration{ref, trigger, signature, id};
    if (m_session.isEmpty())
        createSession();
    else
        bindIfChanged();
    return ref;
}

void PortalHotKeyPlatform::unregisterEventHotKey(quint32 hotKeyRef) {
    // The session and its binding stay; presses are simply not answered meanwhile.
    if (m_current && m_current->ref == hotKeyRef)
        m_current.reset();
}

void PortalHotKeyPlatform::createSession() {
    // A registration made while the session is being created has already replaced m_current, so
    // the pending reply will bind the newest combination.
    if (m_creating)
        return;
    m_creating = true;
    // This token names the session; PortalRequest::send adds a second one that names the request.
    PortalRequest::send(m_bus, shortcutsInterface, QStringLiteral("CreateSession"), {},
                        {{QStringLiteral("session_handle_token"), PortalRequest::newToken()}}, this,
                        [this](const PortalReply& reply) {
                            m_creating = false;
                            const QString session = PortalRequest::pathText(
                                reply.results.value(QStringLiteral("session_handle")));
                            // m_session stays empty on failure, so the next registration tries
                            // again unless the portal turned out to be missing.
                            if (!reply.succeeded() || session.isEmpty()) {
                                noteFailure(reply);
                                return;
                            }
                            m_session = session;
                            bindIfChanged();
                        });
}

void PortalHotKeyPlatform::bindIfChanged() {
    // Registering the same combination again stops here: the desktop is not asked again, yet
    // presses already carry the new signature and id from m_current.
    if (m_binding || !m_current || m_session.isEmpty() || m_current->trigger == m_boundTrigger)
        return;
    m_binding = true;
    // Copied because m_current may be changed or reset before the reply, and m_boundTrigger must
    // record what was actually sent.
    const QString trigger = m_current->trigger;
    const PortalShortcut shortcut{shortcutId,
                                  {{QStringLiteral("description"), tr("Start or stop a session")},
                                   {QStringLiteral("preferred_trigger"), trigger}}};
    PortalRequest::send(m_bus, shortcutsInterface, QStringLiteral("BindShortcuts"),
                        {QVariant::fromValue(QDBusObjectPath(m_session)),
                         QVariant::fromValue(QList<PortalShortcut>{shortcut}), QString()},
                        {}, this, [this, trigger](const PortalReply& reply) {
                            m_binding = false;
                            if (!reply.succeeded()) {
                                // m_boundTrigger keeps its old value, so a later registration of
                                // this trigger is sent again.
                                noteFailure(reply);
                                return;
                            }
                            m_boundTrigger = trigger;
                            emit shortcutsBound();
                            // The combination may have changed again meanwhile.
                            bindIfChanged();
                        });
}

void PortalHotKeyPlatform::noteFailure(const PortalReply& reply) {
    // No portal, or one without global shortcuts: registering stays a no-op from now on.
    if (reply.portalMissing())
        m_unavailable = true;
}

void PortalHotKeyPlatform::onActivated(const QDBusMessage& message) {
    const QList<QVariant> args = message.arguments();
    if (!m_current || m_session.isEmpty() || args.size() < 2)
        return;
    // The signal is not limited to one session, so both the session and the shortcut id must
    // match.
    if (PortalRequest::pathText(args.at(0)) != m_session || args.at(1).toString() != shortcutId)
        return;
    handlePress(m_current->signature, m_current->id);
}
