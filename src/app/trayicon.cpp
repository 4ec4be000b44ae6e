#include "trayicon.h"

#include "appsettings.h"
#include "sessioncontroller.h"
#include "symbolicons.h"
#include "timeformat.h"

#include <QCursor>

namespace {
const QColor accent = QColor::fromRgbF(0.95f, 0.58f, 0.16f);
// Readable on light and dark panels alike.
const QColor neutral = QColor(0x8a, 0x8a, 0x8a);

QString stateName(const Session::State& state) {
    if (state.isActive())
        return QStringLiteral("Active");
    if (state.isPaused())
        return QStringLiteral("Paused");
    return QStringLiteral("Inactive");
}
} // namespace

TrayIcon::TrayIcon(SessionController& session, AppSettings& settings, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_settings(settings) {
    m_menu.addAction(QStringLiteral("Start / Stop"), this,
                     [this] { m_session.toggle(Session::StartTrigger::manual); });
    m_menu.addAction(QStringLiteral("Pause / Resume"), this, [this] { m_session.togglePause(); });
    m_menu.addSeparator();
    m_menu.addAction(QStringLiteral("Quit Tovani"), this, &TrayIcon::quitRequested);
    m_icon.setContextMenu(&m_menu);

    connect(&m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger)
                    m_menu.popup(QCursor::pos());
            });
    connect(&m_session, &SessionController::stateChanged, this, &TrayIcon::refreshIcon);
    // The tooltip's countdown follows the engine's clock, which moves once a second during a
    // session; without the countdown nothing is redrawn per second.
    connect(&m_session, &SessionController::nowChanged, this, [this] {
        if (m_settings.showMenuBarCountdown())
            refreshToolTip();
    });
    connect(&m_settings, &AppSettings::showMenuBarCountdownChanged, this,
            &TrayIcon::refreshToolTip);
    refreshIcon();
    m_icon.show();
}

void TrayIcon::refreshIcon() {
    const Session::State state = m_session.state();
    const QString symbol = state.isActive()   ? QStringLiteral("cup.and.saucer.fill")
                           : state.isPaused() ? QStringLiteral("pause.circle")
                                              : QStringLiteral("cup.and.saucer");
    if (symbol != m_symbol) {
        m_symbol = symbol;
        m_icon.setIcon(SymbolIcons::icon(symbol, state.isActive() ? accent : neutral));
    }
    refreshToolTip();
}

void TrayIcon::refreshToolTip() {
    QString tip = QStringLiteral("Tovani, %1").arg(stateName(m_session.state()));
    // The countdown only when the user asked for it: a tooltip that changes every second wakes
    // the tray host every second.
    if (m_settings.showMenuBarCountdown()) {
        if (const auto countdown = m_session.countdown())
            tip += QStringLiteral(" · ") + TimeFormat::clock(*countdown);
    }
    if (tip != m_icon.toolTip())
        m_icon.setToolTip(tip);
}
