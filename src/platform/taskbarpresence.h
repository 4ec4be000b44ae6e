#pragma once

class QWindow;

// Whether a window has an entry in the desktop's task bar and window switcher.
class TaskbarPresence {
public:
    virtual ~TaskbarPresence() = default;
    // Called before every show (window managers forget the state when a window is withdrawn)
    // and for a shown window when the choice changes.
    virtual void setSkipTaskbar(QWindow& window, bool skip) = 0;
};

// Where the desktop offers no way to keep a window out of the task bar.
class NoTaskbarPresence final : public TaskbarPresence {
public:
    void setSkipTaskbar(QWindow&, bool) override {}
};
