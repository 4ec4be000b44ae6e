#pragma once

struct _XDisplay;

// The X server's screen saver, as another client sees it; its settings are put back after.
class XScreenSaver {
public:
    enum class State { off, on, disabled };

    XScreenSaver();
    ~XScreenSaver();
    XScreenSaver(const XScreenSaver&) = delete;
    XScreenSaver& operator=(const XScreenSaver&) = delete;

    // The saver comes on after a second without input, counted from now.
    void activateAfterOneSecond() { activateAfter(1); }
    // ... after `seconds` without input, counted from now.
    void activateAfter(int seconds);
    // Turns it off and counts the idle time from now, as input would.
    void reset();
    State state();
    double idleSeconds();

private:
    _XDisplay* m_display = nullptr;
    int m_timeout = 0, m_interval = 0, m_blanking = 0, m_exposures = 0;
};
