/*
 * Waits for the X server to report the idle time crossing a threshold in either direction, then
 * runs one callback. open() makes a private connection and finds the counter; set() keeps the
 * threshold in milliseconds and creates a pair of alarms on it. Their events make the connection's
 * socket readable, which runs dispatch(): it empties the queue, renews both alarms and calls back.
 * The callback takes no argument, so it learns that a crossing happened, not which one.
 */
#include "x11idlealarm.h"

#include "x11connection.h"

#include <QSocketNotifier>
#include <X11/Xlib.h>
#include <X11/extensions/sync.h>
#include <cmath>
#include <cstring>

namespace {
// Splits a 64-bit value into the unsigned low and signed high halves the extension takes:
// 5000000000 becomes low 705032704 and high 1.
XSyncValue syncValue(long long value) {
    XSyncValue v;
    XSyncIntsToValue(&v, static_cast<unsigned int>(value & 0xffffffffLL),
                     static_cast<int>(value >> 32));
    return v;
}
} // namespace

std::unique_ptr<X11IdleAlarm> X11IdleAlarm::open() {
    if (!X11Connection::isAllowed())
        return nullptr;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    XSyncCounter idle = None;
    if (XSyncQueryExtension(display, &eventBase, &errorBase) &&
        XSyncInitialize(display, &major, &minor)) {
        int count = 0;
        XSyncSystemCounter* counters = XSyncListSystemCounters(display, &count);
        for (int i = 0; i < count; ++i) {
            if (std::strcmp(counters[i].name, "IDLETIME") == 0)
                idle = counters[i].counter;
        }
        if (counters)
            XSyncFreeSystemCounterList(counters);
    }
    // No object owns the connection yet, so it has to be closed here.
    if (idle == None) {
        XCloseDisplay(display);
        return nullptr;
    }
    return std::unique_ptr<X11IdleAlarm>(new X11IdleAlarm(display, idle, eventBase));
}

X11IdleAlarm::X11IdleAlarm(Display* display, unsigned long counter, int eventBase)
    : m_display(display)
    , m_counter(counter)
    , m_eventBase(eventBase)
    , m_notifier(
          std::make_unique<QSocketNotifier>(ConnectionNumber(display), QSocketNotifier::Read)) {
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &X11IdleAlarm::dispatch);
}

X11IdleAlarm::~X11IdleAlarm() {
    // The notifier watches the connection's descriptor, so it goes before the connection is
    // closed.
    m_notifier.reset();
    destroyAlarms();
    XCloseDisplay(m_display);
}

void X11IdleAlarm::set(std::optional<double> threshold, std::function<void()> changed) {
    const std::optional<long long> ms =
        threshold ? std::optional(static_cast<long long>(std::llround(*threshold * 1000.0)))
                  : std::nullopt;
    // Replaced before the early return, so an unchanged threshold still gets the new callback
    // while its alarms run on undisturbed.
    m_changed = ms ? std::move(changed) : nullptr;
    if (ms == m_thresholdMs)
        return;
    m_thresholdMs = ms;
    destroyAlarms();
    if (m_thresholdMs)
        createAlarms();
    // Xlib buffers requests; without a flush the server might not hear of the change until some
    // later call.
    XFlush(m_display);
}

void X11IdleAlarm::createAlarms() {
    const auto make = [this](XSyncTestType test) {
        XSyncAlarmAttributes attributes{};
        attributes.trigger.counter = m_counter;
        attributes.trigger.value_type = XSyncAbsolute;
        attributes.trigger.test_type = test;
        attributes.trigger.wait_value = syncValue(*m_thresholdMs);
        attributes.delta = syncValue(0);
        attributes.events = True;
        return XSyncCreateAlarm(m_display,
                                XSyncCACounter | XSyncCAValueType | XSyncCATestType | XSyncCAValue |
                                    XSyncCADelta | XSyncCAEvents,
                                &attributes);
    };
    // Idle time reaching the threshold from below, and falling below it again: input.
    m_reached = make(XSyncPositiveTransition);
    m_back = make(XSyncNegativeTransition);
}

void X11IdleAlarm::destroyAlarms() {
    for (unsigned long* alarm : {&m_reached, &m_back}) {
        if (*alarm != None)
            XSyncDestroyAlarm(m_display, *alarm);
        *alarm = None;
    }
}

void X11IdleAlarm::dispatch() {
    bool fired = false;
    // Xlib may read several events into its own queue at once, where they no longer make the
    // socket readable, so the loop runs until none is left.
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type != m_eventBase + XSyncAlarmNotify)
            continue;
        const auto* notify = reinterpret_cast<XSyncAlarmNotifyEvent*>(&event);
        // Events of alarms destroyed since carry old ids and are ignored; several crossings in one
        // batch give a single callback.
        if (notify->alarm == m_reached || notify->alarm == m_back)
            fired = true;
    }
    if (!fired || !m_thresholdMs)
        return;
    // A transition alarm may stop after firing: both are made afresh for the next crossing.
    destroyAlarms();
    createAlarms();
    XFlush(m_display);
    // A copy: the receiver may set the alarm again from inside.
    if (auto changed = m_changed)
        changed();
}
