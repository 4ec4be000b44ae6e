#pragma once

#include <QObject>

// Sleep, wake, lock and unlock, as four events. Platform sources call the handlers on the main
// thread; lock and unlock are de-duplicated by the monitor's own flag, so several sources may
// report the same lock.
class SystemStateMonitor : public QObject {
    Q_OBJECT

public:
    enum class Event { willSleep, didWake, locked, unlocked };
    Q_ENUM(Event)

    explicit SystemStateMonitor(QObject* parent = nullptr);

    bool isScreenLocked() const { return m_isScreenLocked; }

    void handleWillSleep() { emitEvent(Event::willSleep); }
    void handleDidWake() { emitEvent(Event::didWake); }
    void handleLock();
    void handleUnlock();

signals:
    // Every event, to every listener, on the main thread.
    void eventOccurred(SystemStateMonitor::Event event);

private:
    void emitEvent(Event event);

    bool m_isScreenLocked = false;
};
