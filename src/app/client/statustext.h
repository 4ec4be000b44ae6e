#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QVariantMap>

// What the running Tovani says of its session (the properties of app.tovani.Session), in the
// forms `tovani --status` and `--watch` print: a line a person reads, one JSON object, or the
// JSON that Waybar's custom module reads.
class StatusText {
    Q_DECLARE_TR_FUNCTIONS(StatusText)

public:
    // `properties` as GetAll gives them; empty when Tovani does not run.
    StatusText(const QVariantMap& properties, const QDateTime& now);

    bool running() const { return !m_properties.isEmpty(); }
    // "active", "paused", "inactive"; "stopped" when Tovani does not run.
    QString state() const;
    bool hasSession() const;
    // Seconds of the session's length left now; none without one.
    std::optional<qint64> left() const;

    // "Active: Keep Awake, 1:12:30 left", "Paused while locked: ...", "Inactive".
    QString line() const;
    // One line of JSON: state, pauseReason, mode, modeTitle, origin, heldBy, startTime,
    // endTime (ISO 8601, or null), remainingSeconds (or null), hasCountdown, text.
    QByteArray json() const;
    // {"text", "tooltip", "class", "alt", "percentage"} for Waybar.
    QByteArray waybar() const;

private:
    QString value(const char* name) const;
    QDateTime moment(const char* name) const;

    QVariantMap m_properties;
    QDateTime m_now;
};
