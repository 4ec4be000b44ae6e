/*
 * Keeps three desktop settings up to date: the colour scheme and two separate sources for reduced
 * motion. The constructor subscribes to changes and then asks for the current values without
 * waiting. Replies and change signals both end in apply(), which stores the value and emits
 * changed() if a public answer differs. Until a value arrives, the defaults in the header hold.
 */
#include "portaldesktoppreferences.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {
const QString portal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");

const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");
const QString reducedMotionKey = QStringLiteral("reduced-motion");
// GNOME's own key, which its portal backend answers and signals on older portals.
const QString gnomeInterfaceGroup = QStringLiteral("org.gnome.desktop.interface");
const QString animationsKey = QStringLiteral("enable-animations");

// Some portal versions wrap the value of Read in a second variant.
QVariant unwrap(QVariant value) {
    // A loop copes with any depth: a variant holding a variant holding 1 comes out as 1, and a
    // plain value passes through untouched.
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}
} // namespace

PortalDesktopPreferences::PortalDesktopPreferences(const QDBusConnection& bus, QObject* parent)
    : DesktopPreferences(parent)
    , m_bus(bus) {
    if (!m_bus.isConnected())
        return;
    // The message form needs no type looked up by name, which fails for QDBusVariant before
    // anything in the process has used that type.
    m_bus.connect(portal, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                  SLOT(settingChanged(QDBusMessage)));
    // Asked after subscribing, so a change made once a reply is on its way still arrives as a
    // signal. The replies may come in any order, since each key sets a field of its own.
    read(appearanceGroup, colorSchemeKey);
    read(appearanceGroup, reducedMotionKey);
    read(gnomeInterfaceGroup, animationsKey);
}

void PortalDesktopPreferences::read(const QString& group, const QString& key) {
    QDBusMessage call = QDBusMessage::createMethodCall(portal, portalPath, settingsInterface,
                                                       QStringLiteral("Read"));
    call.setArguments({group, key});
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, group, key](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusPendingReply<QDBusVariant> reply = *w;
                // An error leaves the field as it was, so a portal that lacks a key simply keeps
                // its default.
                if (!reply.isError())
                    apply(group, key, unwrap(reply.argumentAt(0)));
            });
}

void PortalDesktopPreferences::settingChanged(const QDBusMessage& message) {
    const QVariantList args = message.arguments();
    if (args.size() == 3)
        apply(args[0].toString(), args[1].toString(), unwrap(args[2]));
}

void PortalDesktopPreferences::apply(const QString& group, const QString& key,
                                     const QVariant& value) {
    const ColorScheme oldScheme = m_colorScheme;
    // The combined answer is compared, not the single fields. If animations are already off and
    // reduced-motion turns to 1, reduceMotion() was true and stays true, so nothing is emitted.
    const bool oldReduce = reduceMotion();
    if (group == appearanceGroup && key == colorSchemeKey) {
        switch (value.toUInt()) {
        case 1:
            m_colorScheme = ColorScheme::dark;
            break;
        case 2:
            m_colorScheme = ColorScheme::light;
            break;
        // Covers 0 and unknown numbers, and also a value that is no number, which toUInt() turns
        // into 0.
        default:
            m_colorScheme = ColorScheme::noPreference;
            break;
        }
    } else if (group == appearanceGroup && key == reducedMotionKey) {
        m_reducedMotion = value.toUInt() == 1;
    } else if (group == gnomeInterfaceGroup && key == animationsKey) {
        // The sense is opposite to reduced-motion: false here makes reduceMotion() true.
        m_animationsEnabled = value.toBool();
    } else {
        // The signal covers settings of every group, so unrelated keys end here.
        return;
    }
    if (m_colorScheme != oldScheme || reduceMotion() != oldReduce)
        emit changed();
}
