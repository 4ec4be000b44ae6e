#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class QSocketNotifier;
typedef struct _XDisplay Display;

// Alarms on the X server's IDLETIME counter (the SYNC extension): one when the idle time
// reaches a threshold, one when it falls back below it (the next input). Events come on a
// connection of its own, read when the server writes, so nothing polls.
class X11IdleAlarm : public QObject {
    Q_OBJECT

public:
    // Null outside an X11 session, or where the server has no IDLETIME counter.
    static std::unique_ptr<X11IdleAlarm> open();
    ~X11IdleAlarm() override;

    // Sets both alarms at `threshold` seconds, or clears them with none. Setting the same
    // threshold again only replaces `changed`.
    void set(std::optional<double> threshold, std::function<void()> changed);
    bool isSet() const { return m_thresholdMs.has_value(); }

private:
    X11IdleAlarm(Display* display, unsigned long counter, int eventBase);
    void createAlarms();
    void destroyAlarms();
    void dispatch();

    Display* m_display;
    unsigned long m_counter;
    int m_eventBase;
    unsigned long m_reached = 0;
    unsigned long m_back = 0;
    std::optional<long long> m_thresholdMs;
    std::function<void()> m_changed;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
