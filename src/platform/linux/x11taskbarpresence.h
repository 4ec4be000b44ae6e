#pragma once

#include "taskbarpresence.h"

#include <memory>

// On X11: the EWMH states _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER, written on
// Qt's own connection so that they reach the server before the window is mapped.
class X11TaskbarPresence final : public TaskbarPresence {
public:
    // Null when Qt does not run on xcb.
    static std::unique_ptr<TaskbarPresence> createIfAvailable();

    void setSkipTaskbar(QWindow& window, bool skip) override;
};
