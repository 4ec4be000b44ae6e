/*
 * Passes platform reports on as one signal; a lock or unlock that repeats the current state is
 * dropped, and the flag changes before listeners run.
 */
#include "systemstatemonitor.h"

SystemStateMonitor::SystemStateMonitor(QObject* parent)
    : QObject(parent) {}

void SystemStateMonitor::handleLock() {
    if (m_isScreenLocked)
        return;
    m_isScreenLocked = true;
    emitEvent(Event::locked);
}

void SystemStateMonitor::handleUnlock() {
    if (!m_isScreenLocked)
        return;
    m_isScreenLocked = false;
    emitEvent(Event::unlocked);
}

void SystemStateMonitor::emitEvent(Event event) {
    emit eventOccurred(event);
}
