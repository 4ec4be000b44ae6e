#pragma once

typedef struct _XDisplay Display;

// Tovani's own connection to the X server, for request/reply calls (pointer, idle time, screen
// saver). It exists only when the program runs on X11: the application allows it when Qt's
// platform is xcb, so that nothing touches an X server on Wayland. Key grabs use a connection of
// their own, so that events are never read from this one.
class X11Connection {
public:
    static void setAllowed(bool allowed);
    static bool isAllowed();
    // The shared display, opened on first use (and again a few seconds after a failed attempt);
    // null when not allowed or not reachable.
    static Display* display();
};
