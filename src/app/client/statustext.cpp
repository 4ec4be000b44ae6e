/*
 * Turns one snapshot of the session's properties, taken together with a fixed time, into three
 * forms: a readable line, a JSON object and the JSON that Waybar reads. All three rest on state(),
 * hasSession() and left(), and both JSON forms include the line. Nothing here asks the bus or the
 * clock, so the forms made from one object agree with each other; a fresh reading needs a new
 * object.
 */
#include "statustext.h"

#include "enumtext.h"
#include "operatingmode.h"
#include "sessionstatus.h"
#include "timeformat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

StatusText::StatusText(const QVariantMap& properties, const QDateTime& now)
    : m_properties(properties)
    , m_now(now) {}

QString StatusText::value(const char* name) const {
    return m_properties.value(QLatin1String(name)).toString();
}

// The property counts microseconds since the epoch, so 1700000000000000 becomes 1700000000000 ms.
// Zero or a missing property gives an invalid time, which left() and json() test for.
QDateTime StatusText::moment(const char* name) const {
    const qulonglong micro = m_properties.value(QLatin1String(name)).toULongLong();
    return micro ? QDateTime::fromMSecsSinceEpoch(qint64(micro / 1000)) : QDateTime();
}

QString StatusText::state() const {
    return running() ? value("State") : QStringLiteral("stopped");
}

// Any other state, "stopped" included, counts as no session.
bool StatusText::hasSession() const {
    return state() == QLatin1String("active") || state() == QLatin1String("paused");
}

// Whole seconds left, or none without a session or a countdown; an endless session is thus told
// apart from one with 0 seconds left.
std::optional<qint64> StatusText::left() const {
    if (!hasSession() || !m_properties.value(QStringLiteral("HasCountdown")).toBool())
        return std::nullopt;
    // Active: counted down to the end; paused: the length left stands still.
    const QDateTime end = moment("EndTime");
    const double seconds = end.isValid()
                               ? double(m_now.msecsTo(end)) / 1000.0
                               : m_properties.value(QStringLiteral("Remaining")).toDouble();
    // Rounded up, so 0.3 seconds still shows as 1, and an end already 3 seconds past gives 0
    // rather than -3.
    return std::max<qint64>(qint64(std::ceil(seconds)), 0);
}

QString StatusText::line() const {
    if (!running())
        return tr("Tovani is not running");
    if (!hasSession())
        return SessionStatus::stateLabel(Session::State::inactive());
    QString head = SessionStatus::stateLabel(Session::State::active());
    if (state() == QLatin1String("paused")) {
        // A paused state cannot be built without a reason, so `user` stands in for one this
        // program does not know. The specific pause text is then left out and the general label
        // used.
        const auto reason = EnumText::fromRaw<Session::PauseReason>(value("PauseReason"));
        const Session::State paused =
            Session::State::paused(reason.value_or(Session::PauseReason::user));
        const QString text = reason ? SessionStatus::pauseText(paused) : QString();
        head = text.isEmpty() ? SessionStatus::stateLabel(paused) : text;
    }
    const auto mode = EnumText::fromRaw<OperatingMode::Value>(value("Mode"));
    // A mode this program does not know is shown by its raw name.
    const QString what = mode ? OperatingMode::title(*mode) : value("Mode");
    const QStringList heldBy = m_properties.value(QStringLiteral("HeldBy")).toStringList();
    const auto seconds = left();
    if (heldBy.isEmpty()) {
        if (seconds)
            //: %1 is the state ("Active"), %2 the mode, %3 the time left as a clock ("1:12:30").
            return tr("%1: %2, %3 left").arg(head, what, TimeFormat::clock(double(*seconds)));
        //: %1 is the state ("Active"), %2 the mode.
        return tr("%1: %2, until stopped").arg(head, what);
    }
    // Several holders read "while a runs, while b runs".
    const QString held = heldBy.join(QStringLiteral(", "));
    if (seconds)
        //: %1 is the state ("Active"), %2 the mode, %3 what holds the session ("while Firefox
        //: runs"), %4 the time left as a clock ("1:12:30").
        return tr("%1: %2 %3, %4 left").arg(head, what, held, TimeFormat::clock(double(*seconds)));
    //: %1 is the state ("Active"), %2 the mode, %3 what holds the session ("while Firefox runs").
    return tr("%1: %2 %3").arg(head, what, held);
}

QByteArray StatusText::json() const {
    const auto orNull = [](const QString& text) {
        return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
    };
    // Converted to a fixed offset because Qt writes a local time without one; the text then ends
    // in something like +02:00 and names one moment anywhere.
    const auto when = [](const QDateTime& at) {
        return at.isValid()
                   ? QJsonValue(at.toOffsetFromUtc(at.offsetFromUtc()).toString(Qt::ISODateWithMs))
                   : QJsonValue(QJsonValue::Null);
    };
    const auto mode = EnumText::fromRaw<OperatingMode::Value>(value("Mode"));
    const auto seconds = left();
    // The state, reason and mode are the raw words for scripts, while modeTitle and text are for
    // people. With an unknown mode, mode keeps the raw word and modeTitle is null. A countdown
    // that has reached its end gives remainingSeconds 0 with hasCountdown true; without a
    // countdown they are null and false.
    QJsonObject object{
        {QStringLiteral("state"), state()},
        {QStringLiteral("pauseReason"), orNull(value("PauseReason"))},
        {QStringLiteral("mode"), orNull(value("Mode"))},
        {QStringLiteral("modeTitle"), orNull(mode ? OperatingMode::title(*mode) : QString())},
        {QStringLiteral("origin"), orNull(value("Origin"))},
        {QStringLiteral("heldBy"),
         QJsonArray::fromStringList(m_properties.value(QStringLiteral("HeldBy")).toStringList())},
        {QStringLiteral("startTime"), when(moment("StartTime"))},
        {QStringLiteral("endTime"), when(moment("EndTime"))},
        {QStringLiteral("remainingSeconds"),
         seconds ? QJsonValue(double(*seconds)) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("hasCountdown"), seconds.has_value()},
        {QStringLiteral("text"), line()},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Without a countdown the text is the infinity sign and the percentage stays 0.
QByteArray StatusText::waybar() const {
    //: Shown in the status bar without a session.
    QString text = tr("off");
    int percentage = 0;
    if (hasSession()) {
        const auto seconds = left();
        text = QStringLiteral("∞");
        if (seconds) {
            // Minutes, rounded up: the bar is printed again as each one passes.
            const qint64 minutes = (*seconds + 59) / 60;
            text = QStringLiteral("%1:%2")
                       .arg(minutes / 60)
                       .arg(minutes % 60, 2, 10, QLatin1Char('0'));
            const double length = m_properties.value(QStringLiteral("Length")).toDouble();
            // The share already passed: 4350 seconds left of 5400 gives 19. The clamp keeps it at
            // 0 when more is left than the length, and a length of 0 is not divided by.
            if (length > 0)
                percentage = int(std::clamp(100.0 * (1.0 - double(*seconds) / length), 0.0, 100.0));
        }
    }
    // A program that is not running gets the same class as an idle one; the tooltip still tells
    // them apart.
    const QString kind = hasSession() ? state() : QStringLiteral("inactive");
    const QJsonObject object{{QStringLiteral("text"), text},
                             //: %1 is the status line: "Active: Keep Awake, 1:12:30 left".
                             {QStringLiteral("tooltip"), tr("Tovani: %1").arg(line())},
                             {QStringLiteral("class"), kind},
                             {QStringLiteral("alt"), kind},
                             {QStringLiteral("percentage"), percentage}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}
