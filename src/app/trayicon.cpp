#include "trayicon.h"

#include "appcommands.h"
#include "appsettings.h"
#include "sessioncontroller.h"
#include "sessionstatus.h"
#include "symbolicons.h"
#include "timeformat.h"

#include <QCursor>

namespace {
const QColor accent = QColor::fromRgbF(0.95f, 0.58f, 0.16f);
// Readable on light and dark panels alike.
const QColor neutral = QColor(0x8a, 0x8a, 0x8a);
} // namespace

TrayIcon::TrayIcon(SessionController& session, AppSettings& settings, AppCommands& commands,
                   QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_settings(settings)
    , m_commands(commands) {
    rebuildMenu();
    connect(&m_commands, &AppCommands::entriesChanged, this, &TrayIcon::rebuildMenu);
    m_icon.setContextMenu(&m_menu);

    connect(&m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger)
                    m_menu.popup(QCursor::pos());
            });
    connect(&m_session, &SessionController::stateChanged, this, &TrayIcon::refreshIcon);
    // The tooltip's countdown follows the engine's clock, which moves once a second during a
    // session while the countdown watches it; without the countdown nothing is redrawn per
    // second and the engine sleeps.
    connect(&m_session, &SessionController::nowChanged, this, [this] {
        if (m_settings.showMenuBarCountdown())
            refreshToolTip();
    });
    connect(&m_settings, &AppSettings::showMenuBarCountdownChanged, this,
            &TrayIcon::followCountdownSetting);
    followCountdownSetting();
    refreshIcon();
    m_icon.show();
}

void TrayIcon::followCountdownSetting() {
    if (m_settings.showMenuBarCountdown() && !m_countdownWatch.isWatching())
        m_countdownWatch = m_session.watchSeconds();
    else if (!m_settings.showMenuBarCountdown())
        m_countdownWatch.release();
    refreshToolTip();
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
    QString tip = QStringLiteral("Tovani, %1").arg(SessionStatus::stateLabel(m_session.state()));
    // The countdown only when the user asked for it: a tooltip that changes every second wakes
    // the tray host every second.
    if (m_settings.showMenuBarCountdown()) {
        if (const auto countdown = m_session.countdown())
            tip += QStringLiteral(" · ") + TimeFormat::clock(*countdown);
    }
    if (tip != m_icon.toolTip())
        m_icon.setToolTip(tip);
}

void TrayIcon::rebuildMenu() {
    m_menu.clear();
    for (const AppCommands::Command& command : m_commands.available()) {
        if (command.id == AppCommands::quit)
            m_menu.addSeparator();
        QAction* action = m_menu.addAction(command.title, this,
                                           [this, id = command.id] { m_commands.trigger(id); });
        // Shown as a hint; the keys work in the windows.
        action->setShortcut(QKeySequence(command.shortcut));
        action->setShortcutContext(Qt::WidgetShortcut);
    }
}
