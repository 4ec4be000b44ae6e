/*
 * Puts the icon on the session bus and keeps track of whether a desktop tray shows it. setWanted
 * claims the bus name and exports the object, noteOwner follows the watcher's owner, and
 * registerWithWatcher and then askForHost make asynchronous calls whose outcome ends in
 * setPresence. m_generation ties these steps together: it grows when the watcher changes or the
 * item withdraws, and replies stamped with an older number are dropped. Clicks arrive through the
 * adaptor and leave as queued signals.
 */
#include "statusnotifieritem.h"

#include "nativegeometry.h"
#include "statusnotifieradaptor.h"
#include "symbolicons.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace {
const QString watcherInterface = QStringLiteral("org.kde.StatusNotifierWatcher");

// The click becomes a 1 by 1 rectangle in logical coordinates; QCursor::pos() is logical already
// and so skips the conversion.
QRect anchorAt(const QPoint& native) {
    // Hosts that cannot tell send 0, 0: the pointer is where the click was.
    const QPoint point = native.isNull() ? QCursor::pos() : NativeGeometry::toLogical(native);
    return QRect(point, QSize(1, 1));
}
} // namespace

StatusNotifierItem::StatusNotifierItem(QDBusConnection bus, QObject* parent)
    : TrayItem(parent)
    , m_bus(std::move(bus))
    , m_serviceName(
          QStringLiteral("org.kde.StatusNotifierItem-%1-1").arg(QCoreApplication::applicationPid()))
    , m_watcherWatch(watcherService, m_bus, QDBusServiceWatcher::WatchForOwnerChange) {
    StatusNotifierTypes::registerTypes();
    // The adaptor is a child of this object, which is how ExportAdaptors finds it and why it is
    // not deleted by hand.
    m_adaptor = new StatusNotifierAdaptor(this);
    connect(&m_watcherWatch, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& owner) { noteOwner(owner); });
}

// The watcher's owner, from the bus's answer at start and from every change after: a new owner
// is a watcher that (re)started and gets the item; the same one twice (the answer and the change
// both tell of it) is registered with once.
void StatusNotifierItem::noteOwner(const QString& owner) {
    // An unset owner equals no string, so the first answer passes even when it is empty and
    // settles that there is no watcher.
    if (m_watcherOwner == owner)
        return;
    // Read before the owner is overwritten: the reason tells a watcher that was lost from one that
    // was not there.
    const bool hadOne = m_watcherOwner && !m_watcherOwner->isEmpty();
    m_watcherOwner = owner;
    ++m_generation;
    // The owner is recorded even while the icon is not wanted, so that a later setWanted(true) can
    // go on without asking the bus.
    if (!m_wanted)
        return;
    if (!owner.isEmpty())
        registerWithWatcher();
    else
        setPresence(Presence::absent, hadOne ? QStringLiteral("the StatusNotifierWatcher has gone")
                                             : QStringLiteral("no StatusNotifierWatcher"));
}

void StatusNotifierItem::askForOwner() {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetNameOwner"));
    call.setArguments({watcherService});
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, pending] {
        pending->deleteLater();
        // The bus answers with an error when the name has no owner; that is stored as an empty
        // string, which is not the same as unset.
        const QDBusPendingReply<QString> reply = *pending;
        // A change seen meanwhile is newer than this answer.
        if (!m_watcherOwner)
            noteOwner(reply.isError() ? QString() : reply.value());
    });
}

StatusNotifierItem::~StatusNotifierItem() {
    // interface() is null without a connection, so withdraw must not run then.
    if (m_wanted && m_bus.isConnected())
        withdraw();
}

void StatusNotifierItem::withdraw() {
    m_bus.unregisterObject(objectPath);
    m_bus.interface()->unregisterService(m_serviceName);
    m_bus.disconnect(watcherService, watcherPath, watcherInterface,
                     QStringLiteral("StatusNotifierHostRegistered"), this, SLOT(hostsChanged()));
    // Replies still on their way belong to the registration just given up; the new number makes
    // isCurrent reject them even if the icon is wanted again by then.
    ++m_generation;
}

void StatusNotifierItem::setLook(const TrayLook& look) {
    const TrayLook old = m_look;
    m_look = look;
    // An empty list means that nothing has been drawn yet, so the first look is rendered even if
    // its icon equals the default one.
    if (!look.sameIcon(old) || m_pixmaps.isEmpty()) {
        // The pixmaps are rebuilt before NewIcon goes out, because a host reads IconPixmap again
        // on that signal.
        m_pixmaps.clear();
        for (int size : iconSizes)
            m_pixmaps << SniPixmap::fromImage(SymbolIcons::image(look.symbol, look.tint, size));
        emit m_adaptor->NewIcon();
    }
    if (look.toolTip != old.toolTip || look.toolTipText != old.toolTipText)
        emit m_adaptor->NewToolTip();
    if (look.label != old.label || look.labelGuide != old.labelGuide)
        emit m_adaptor->XAyatanaNewLabel(look.label, look.labelGuide);
}

void StatusNotifierItem::setWanted(bool wanted) {
    if (wanted == m_wanted)
        return;
    m_wanted = wanted;
    if (!m_bus.isConnected()) {
        setPresence(Presence::absent, QStringLiteral("no session bus"));
        return;
    }
    if (!wanted) {
        withdraw();
        setPresence(Presence::absent, QStringLiteral("not wanted"));
        return;
    }
    // The name and the object come before the registration: the watcher is given this name, and
    // hosts read the object behind it. DontQueueService makes a taken name fail instead of waiting
    // in line for it.
    m_bus.interface()->registerService(m_serviceName, QDBusConnectionInterface::DontQueueService);
    m_bus.registerObject(objectPath, this, QDBusConnection::ExportAdaptors);
    // Connected before the host is asked about, so that one registering between the question and
    // its answer is still noticed.
    m_bus.connect(watcherService, watcherPath, watcherInterface,
                  QStringLiteral("StatusNotifierHostRegistered"), this, SLOT(hostsChanged()));
    // Three cases: unset, the bus has not told yet; empty, there is no watcher; filled, there is
    // one to register with.
    if (!m_watcherOwner)
        askForOwner();
    else if (m_watcherOwner->isEmpty())
        setPresence(Presence::absent, QStringLiteral("no StatusNotifierWatcher"));
    else
        registerWithWatcher();
}

void StatusNotifierItem::registerWithWatcher() {
    QDBusMessage call =
        QDBusMessage::createMethodCall(watcherService, watcherPath, watcherInterface,
                                       QStringLiteral("RegisterStatusNotifierItem"));
    call.setArguments({m_serviceName});
    // A watcher that is not running is not started for us: only a running panel shows icons.
    call.setAutoStartService(false);
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    pending->setProperty("generation", m_generation);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, pending] {
        pending->deleteLater();
        if (!isCurrent(pending))
            return;
        const QDBusError error = pending->error();
        if (!error.isValid()) {
            // An accepted registration is not yet a visible icon, so the presence stays as it was
            // until the next answer.
            askForHost();
        } else if (error.type() == QDBusError::ServiceUnknown ||
                   error.name() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")) {
            // It went between its announcement and the call; its going is announced too.
            setPresence(Presence::absent, QStringLiteral("the StatusNotifierWatcher has gone"));
        } else {
            setPresence(Presence::absent,
                        QStringLiteral("the StatusNotifierWatcher refused the icon: %1")
                            .arg(error.message()));
        }
    });
}

// Registered; the icon shows only where a host draws the watcher's items.
void StatusNotifierItem::askForHost() {
    QDBusMessage get = QDBusMessage::createMethodCall(
        watcherService, watcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get.setArguments({watcherInterface, QStringLiteral("IsStatusNotifierHostRegistered")});
    get.setAutoStartService(false);
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(get), this);
    pending->setProperty("generation", m_generation);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, pending] {
        pending->deleteLater();
        if (!isCurrent(pending))
            return;
        const QDBusPendingReply<QDBusVariant> reply = *pending;
        // A watcher that does not say is taken at its word that it shows the icon.
        if (reply.isError() || reply.value().variant().toBool())
            setPresence(Presence::shown);
        else
            setPresence(Presence::absent,
                        QStringLiteral("a StatusNotifierWatcher without a tray host"));
    });
}

void StatusNotifierItem::hostsChanged() {
    // Once the icon is shown there is nothing to ask; otherwise a host that comes later than the
    // watcher can turn absent into shown.
    if (m_wanted && m_presence != Presence::shown)
        askForHost();
}

// A call sent at generation 1 carries 1; when the watcher goes and a new one comes, noteOwner
// raises the number to 3 and the late reply is ignored.
bool StatusNotifierItem::isCurrent(QDBusPendingCallWatcher* call) const {
    return m_wanted && call->property("generation").toInt() == m_generation;
}

void StatusNotifierItem::setPresence(Presence presence, const QString& reason) {
    // The reason is updated even when the presence stays the same, but presenceChanged is not
    // emitted then, so a listener has to read the reason when it needs it.
    m_absenceReason = presence == Presence::shown ? QString() : reason;
    if (presence == m_presence)
        return;
    m_presence = presence;
    emit presenceChanged();
}

// The host gets its answer before the click is acted on (opening a window can take a moment).
void StatusNotifierItem::activate(const QPoint& native) {
    // anchorAt runs now and not in the queued call, so that the pointer is read close to the
    // click. With this as the context, the call is dropped if the item is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, anchor = anchorAt(native)] { emit activated(anchor); }, Qt::QueuedConnection);
}

void StatusNotifierItem::contextMenu(const QPoint& native) {
    QMetaObject::invokeMethod(
        this, [this, anchor = anchorAt(native)] { emit contextMenuRequested(anchor); },
        Qt::QueuedConnection);
}

void StatusNotifierItem::secondaryActivate() {
    QMetaObject::invokeMethod(
        this, [this] { emit secondaryActivated(); }, Qt::QueuedConnection);
}
