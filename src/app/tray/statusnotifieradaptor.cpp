/*
 * Answers the tray host's D-Bus calls on behalf of the StatusNotifierItem, which is also its
 * parent. It keeps no state but the pointer: the icon, tooltip, label and menu path are read from
 * the item at the moment the host asks, and the item emits the change signals declared here.
 */
#include "statusnotifieradaptor.h"

#include "statusnotifieritem.h"

StatusNotifierAdaptor::StatusNotifierAdaptor(StatusNotifierItem* item)
    : QDBusAbstractAdaptor(item)
    , m_item(item) {}

SniPixmaps StatusNotifierAdaptor::iconPixmap() const {
    return m_item->iconPixmaps();
}

SniToolTip StatusNotifierAdaptor::toolTip() const {
    return SniToolTip{QString(), {}, m_item->look().toolTip, m_item->look().toolTipText};
}

QString StatusNotifierAdaptor::label() const {
    return m_item->look().label;
}

QString StatusNotifierAdaptor::labelGuide() const {
    return m_item->look().labelGuide;
}

void StatusNotifierAdaptor::Activate(int x, int y) {
    m_item->activate(QPoint(x, y));
}

QDBusObjectPath StatusNotifierAdaptor::menu() const {
    return QDBusObjectPath(m_item->menuPath());
}

void StatusNotifierAdaptor::ContextMenu(int x, int y) {
    m_item->contextMenu(QPoint(x, y));
}

void StatusNotifierAdaptor::SecondaryActivate(int, int) {
    m_item->secondaryActivate();
}

// Scrolling does nothing, but the slot lets a host's call find a method.
void StatusNotifierAdaptor::Scroll(int, const QString&) {}

void StatusNotifierAdaptor::ProvideXdgActivationToken(const QString& token) {
    // Emitted directly, unlike the queued clicks, so the token is out before the activated signal
    // of the click that follows it.
    emit m_item->activationTokenProvided(token);
}
