// Values the windows show; pure reads.
#include "sessioncontroller.h"

#include "timeformat.h"

namespace {
const QString dash = QStringLiteral("—");
}

// The active time can overshoot the limit before the session is stopped, so a limit of 3600 with
// 3602.4 elapsed gives 0, not -2.4. None means no limit, not no time left.
std::optional<double> SessionController::remaining() const {
    if (!m_sessionLimit)
        return std::nullopt;
    const double left = *m_sessionLimit - m_activeElapsed;
    return left >= 0 ? left : 0.0;
}

// Measured from the published m_now, not the clock itself, so it is as fresh as the last
// nowChanged.
std::optional<double> SessionController::countdown() const {
    if (!m_state.isActive() || !m_nextActionDate)
        return std::nullopt;
    const double left = *m_nextActionDate - m_now;
    return left >= 0 ? left : 0.0;
}

QString SessionController::elapsedDisplay() const {
    // A stop keeps the elapsed time, so the last session's figure stays up; a session that has
    // just begun shows zero, not the dash.
    if (m_state.isInactive() && !(m_activeElapsed > 0))
        return dash;
    return TimeFormat::clock(m_activeElapsed);
}

SessionController::NextAction
SessionController::nextActionDisplay(OperatingMode::Value mode) const {
    const auto left = countdown();
    switch (mode) {
    case OperatingMode::jiggler:
        return {tr("Next move"), left ? TimeFormat::clock(*left) : dash};
    case OperatingMode::smart:
        if (!m_state.isActive())
            return {tr("Engages in"), dash};
        if (m_smartEngaged)
            return {tr("Status"), tr("Engaged")};
        return {tr("Engages in"), left ? TimeFormat::clock(*left) : dash};
    case OperatingMode::keepAwake:
    case OperatingMode::displayAwake:
        break;
    }
    return {tr("Assertion"), m_state.isActive() ? tr("Held") : dash};
}
