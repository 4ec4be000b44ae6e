/*
 * Checks that SystemStateMonitor reports a lock change only when the state really changes, while
 * sleep and wake reports pass through unfiltered. Each test calls the handlers directly, collects
 * the emitted events in a list and compares it at once. No event loop runs, so the events have to
 * arrive synchronously.
 */
#include "systemstatemonitor.h"

#include <QTest>

using Event = SystemStateMonitor::Event;

class TestSystemStateMonitor : public QObject {
    Q_OBJECT

private slots:
    void lockStateMachine() {
        SystemStateMonitor monitor;
        QList<Event> events;
        QObject::connect(&monitor, &SystemStateMonitor::eventOccurred,
                         [&](Event e) { events << e; });

        monitor.handleUnlock(); // assumed unlocked at start: nothing to report
        monitor.handleLock();
        monitor.handleLock(); // the same lock from a second source
        QVERIFY(monitor.isScreenLocked());
        monitor.handleUnlock();
        monitor.handleUnlock();
        QVERIFY(!monitor.isScreenLocked());
        QCOMPARE(events, (QList<Event>{Event::locked, Event::unlocked}));
    }

    void sleepAndWakeAreNeverDropped() {
        SystemStateMonitor monitor;
        QList<Event> events;
        QObject::connect(&monitor, &SystemStateMonitor::eventOccurred,
                         [&](Event e) { events << e; });
        // Nothing is deduplicated here: two sleeps with no wake between them must give two events,
        // unlike a repeated lock.
        monitor.handleWillSleep();
        monitor.handleWillSleep();
        monitor.handleDidWake();
        QCOMPARE(events, (QList<Event>{Event::willSleep, Event::willSleep, Event::didWake}));
    }

    void lockStateKeptWithoutCallback() {
        SystemStateMonitor monitor;
        monitor.handleLock();
        QVERIFY(monitor.isScreenLocked());
        // Listening starts after the first lock, so the repeated one stays unreported only if the
        // monitor kept its state with nobody connected.
        QList<Event> events;
        QObject::connect(&monitor, &SystemStateMonitor::eventOccurred,
                         [&](Event e) { events << e; });
        monitor.handleLock();
        QVERIFY(events.isEmpty());
        monitor.handleUnlock();
        QCOMPARE(events, QList<Event>{Event::unlocked});
    }
};

QTEST_GUILESS_MAIN(TestSystemStateMonitor)
#include "tst_systemstatemonitor.moc"
