#pragma once

// The desktop's alert sound: the X server's bell, which desktops play as their alert sound (also
// for programs on XWayland). Silent where Qt has no X connection.
namespace X11Bell {
void ring();
}
