#include "menubarlabel.h"

#include "appsettings.h"
#include "sessioncontroller.h"
#include "sessionstatus.h"
#include "timeformat.h"

MenuBarLabel::MenuBarLabel(SessionController& session, AppSettings& settings, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_settings(settings) {
    connect(&m_session, &SessionController::stateChanged, this, &MenuBarLabel::refresh);
    connect(&m_session, &SessionController::nextActionDateChanged, this, &MenuBarLabel::refresh);
    // The engine's clock moves once a second during a session; only the countdown follows it.
    connect(&m_session, &SessionController::nowChanged, this, [this] {
        if (m_settings.showMenuBarCountdown())
            refresh();
    });
    connect(&m_settings, &AppSettings::showMenuBarCountdownChanged, this, &MenuBarLabel::refresh);
    refresh();
}

QString MenuBarLabel::toolTip() const {
    if (m_countdown.isEmpty())
        return m_accessibleText;
    return m_accessibleText + QStringLiteral(" · ") + m_countdown;
}

bool MenuBarLabel::isActive() const {
    return m_session.state().isActive();
}

void MenuBarLabel::refresh() {
    const Session::State state = m_session.state();
    const QString symbol = state.isActive()   ? QStringLiteral("cup.and.saucer.fill")
                           : state.isPaused() ? QStringLiteral("pause.circle")
                                              : QStringLiteral("cup.and.saucer");
    QString countdown;
    if (m_settings.showMenuBarCountdown()) {
        if (const auto seconds = m_session.countdown())
            countdown = TimeFormat::clock(*seconds);
    }
    const QString accessible =
        //: Read by screen readers for the tray icon; %1 is the state: "Active", "Paused".
        tr("Tovani, %1").arg(SessionStatus::stateLabel(m_session.state()));

    if (symbol != m_symbol) {
        m_symbol = symbol;
        emit symbolChanged();
    }
    if (countdown != m_countdown || accessible != m_accessibleText) {
        m_countdown = countdown;
        m_accessibleText = accessible;
        emit textChanged();
    }
    // Taking the watch brings the engine up to date at once, which comes back here with the
    // same decision.
    if (countdown.isEmpty())
        m_countdownWatch.release();
    else if (!m_countdownWatch.isWatching())
        m_countdownWatch = m_session.watchSeconds();
}
