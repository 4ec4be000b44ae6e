/*
 * Turns one hot key into a session with the desktop portal over D-Bus, in asynchronous steps.
 * Registering sends CreateSession and returns a reference at once; the Response brings the session
 * handle, which leads to BindShortcuts, and a later Activated signal for that session calls the
 * stored handler. m_current holds the one live registration, and m_requests the calls still
 * waiting for a Response. Each waiting call carries its registration's reference, so a late answer
 * to a dropped registration is recognised.
 */
#include "portalhotkeyplatform.h"

#include "keycodetable.h"
#include "shortcutkeys.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QStringList>

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString sessionInterface = QStringLiteral("org.freedesktop.portal.Session");

// One entry of BindShortcuts' a(sa{sv}).
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};

// The order of the fields fixes the D-Bus signature (sa{sv}), and the reading operator must take
// them in the same order. Registering the type with QtDBus needs both operators.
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

// Accepts a path sent as a D-Bus object path or as a plain string, so that the handle from a
// Response and the one in an Activated signal compare equal as text.
QString pathText(const QVariant& value) {
    if (value.canConvert<QDBusObjectPath>() &&
        value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return value.toString();
}

// A nested a{sv} in a received message can arrive as a QDBusArgument that is not yet unpacked,
// where toMap() alone would give an empty map.
QVariantMap mapArgument(const QVariant& value) {
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

} // namespace

Q_DECLARE_METATYPE(PortalShortcut)

PortalHotKeyPlatform::PortalHotKeyPlatform(const QDBusConnection& bus, QObject* parent)
    : QObject(parent)
    , m_bus(bus) {
    // QtDBus can only marshal the shortcut list of BindShortcuts once the entry and its list are
    // both registered.
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
    // One subscription serves every registration; onActivated sorts out signals of other sessions.
    m_bus.connect(portalService, portalPath, shortcutsInterface, QStringLiteral("Activated"), this,
                  SLOT(onActivated(QDBusMessage)));
}

PortalHotKeyPlatform::~PortalHotKeyPlatform() {
    if (m_current && !m_current->session.isEmpty())
        closeSession(m_current->session);
}

// Control, option and command flags (0x1000 + 0x0800 + 0x0100 = 0x1900) give "CTRL+ALT+LOGO+" and
// then the row's keysym name. A key without a row has no such name, and the empty result makes
// registerEventHotKey refuse it.
QString PortalHotKeyPlatform::preferredTrigger(quint32 keyCode, quint32 carbonModifiers) {
    const KeyCodeTable::Row* row = KeyCodeTable::rowForCode(quint16(keyCode));
    if (!row)
        return {};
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

// There is a single handler slot, so the reference is constant and a second install replaces the
// first handler.
std::optional<quint32> PortalHotKeyPlatform::installEventHandler(Handler handler) {
    m_handler = std::move(handler);
    return 1;
}

void PortalHotKeyPlatform::removeEventHandler(quint32) {
    m_handler = nullptr;
}

// A returned reference means that the session was asked for, not that the desktop bound the
// shortcut; shortcutsBound reports that later.
std::optional<quint32> PortalHotKeyPlatform::registerEventHotKey(quint32 keyCode, quint32 modifiers,
                                                                 quint32 signature, quint32 id) {
    const QString trigger = preferredTrigger(keyCode, modifiers);
    if (trigger.isEmpty() || !m_bus.isConnected() || m_unavailable)
        return std::nullopt;
    // Only one registration lives at a time, so the previous session is closed before its handle
    // is overwritten.
    if (m_current)
        unregisterEventHotKey(m_current->ref);
    // References are not reused from one registration to the next, which lets onResponse tell an
    // old answer from a current one.
    const quint32 ref = m_nextRef++;
    m_current = Registration{ref, trigger, signature, id, {}};
    request(ref, Step::createSession, QStringLiteral("CreateSession"), {},
            {{QStringLiteral("session_handle_token"), QStringLiteral("tovani%1").arg(ref)}});
    return ref;
}

// A reference that is no longer current is ignored, so that a late call cannot close the session
// that replaced it.
void PortalHotKeyPlatform::unregisterEventHotKey(quint32 hotKeyRef) {
    if (!m_current || m_current->ref != hotKeyRef)
        return;
    // A session still being created is closed when its answer arrives.
    if (!m_current->session.isEmpty())
        closeSession(m_current->session);
    m_current.reset();
}

void PortalHotKeyPlatform::request(quint32 ref, Step step, const QString& method,
                                   QList<QVariant> arguments, QVariantMap options) {
    // The answer comes as a Response signal on a request object whose path we can predict,
    // so we listen before calling and miss nothing.
    static quint32 serial = 0;
    // The serial is shared by all instances, which keeps request paths distinct even when two of
    // them use the same connection.
    const QString token = QStringLiteral("tovani_req%1").arg(++serial);
    // The portal builds the path from the caller's unique bus name without its colon and with dots
    // as underscores: ":1.42" becomes "1_42", giving
    // "/org/freedesktop/portal/desktop/request/1_42/tovani_req1".
    QString sender = m_bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString path = QStringLiteral("%1/request/%2/%3").arg(portalPath, sender, token);
    m_requests.insert(path, {ref, step});
    m_bus.connect(portalService, path, requestInterface, QStringLiteral("Response"), this,
                  SLOT(onResponse(QDBusMessage)));

    // This must be the token used in the path above, or the Response would come from an object
    // nobody listens to.
    options.insert(QStringLiteral("handle_token"), token);
    arguments << options;
    QDBusMessage call =
        QDBusMessage::createMethodCall(portalService, portalPath, shortcutsInterface, method);
    call.setArguments(arguments);
    // The 5000 ms limit covers only the method's reply. The Response is a separate signal and may
    // come much later, for instance after the user answered a dialog.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, 5000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, path](auto* w) {
        w->deleteLater();
        if (!w->isError())
            return;
        forgetRequest(path);
        // No portal, or one without global shortcuts: registering stays a no-op from now on.
        const QDBusError::ErrorType type = w->error().type();
        // Other errors, such as a timeout, leave the flag alone, so the next registration tries
        // the portal again.
        if (type == QDBusError::ServiceUnknown || type == QDBusError::UnknownMethod ||
            type == QDBusError::UnknownInterface || type == QDBusError::UnknownObject)
            m_unavailable = true;
    });
}

// The table entry guards the disconnect, so calling this again for the same path does nothing.
void PortalHotKeyPlatform::forgetRequest(const QString& path) {
    if (!m_requests.remove(path))
        return;
    m_bus.disconnect(portalService, path, requestInterface, QStringLiteral("Response"), this,
                     SLOT(onResponse(QDBusMessage)));
}

void PortalHotKeyPlatform::onResponse(const QDBusMessage& message) {
    const QString path = message.path();
    const auto pending = m_requests.find(path);
    if (pending == m_requests.end() || message.arguments().size() < 2)
        return;
    // Copied first, because forgetRequest removes the entry that the iterator points to.
    const PendingRequest done = *pending;
    forgetRequest(path);
    // The first argument is the portal's response code: 0 is success, 1 a cancellation by the
    // user, 2 any other ending.
    const bool ok = message.arguments().at(0).toUInt() == 0;
    const QVariantMap results = mapArgument(message.arguments().at(1));
    const bool current = m_current && m_current->ref == done.ref;

    if (done.step == Step::createSession) {
        const QString session = pathText(results.value(QStringLiteral("session_handle")));
        if (!ok || session.isEmpty())
            return;
        if (!current) {
            closeSession(session); // unregistered meanwhile
            return;
        }
        m_current->session = session;
        bindShortcuts();
    } else if (ok && current) {
        emit shortcutsBound();
    }
}

// Needs m_current with its session already set, as onResponse leaves it. The arguments are the
// session, the shortcut list and the parent window; request() appends the options map as the
// fourth.
void PortalHotKeyPlatform::bindShortcuts() {
    const PortalShortcut shortcut{
        shortcutId,
        {{QStringLiteral("description"), QStringLiteral("Start or stop a session")},
         {QStringLiteral("preferred_trigger"), m_current->trigger}}};
    request(m_current->ref, Step::bindShortcuts, QStringLiteral("BindShortcuts"),
            {QVariant::fromValue(QDBusObjectPath(m_current->session)),
             QVariant::fromValue(QList<PortalShortcut>{shortcut}), QString()},
            {});
}

// The session handle is itself the object path to call. The reply is not watched, so callers drop
// their registration without waiting.
void PortalHotKeyPlatform::closeSession(const QString& session) {
    m_bus.asyncCall(QDBusMessage::createMethodCall(portalService, session, sessionInterface,
                                                   QStringLiteral("Close")));
}

void PortalHotKeyPlatform::onActivated(const QDBusMessage& message) {
    const QList<QVariant> args = message.arguments();
    if (!m_current || m_current->session.isEmpty() || args.size() < 2)
        return;
    // Both the session and the shortcut must match, so a signal from a session that was already
    // replaced does not fire the new hot key.
    if (pathText(args.at(0)) != m_current->session || args.at(1).toString() != shortcutId)
        return;
    // The handler gets the signature and id given at registration, not the reference that
    // registering returned.
    if (m_handler)
        m_handler(m_current->signature, m_current->id);
}
