#pragma once

typedef struct _XDisplay Display;

// Which X extensions the server offers, asked once per display. Calling into an extension the
// server lacks raises an X error, which Xlib's default handler answers by exiting.
namespace X11Extensions {

bool hasXTest(Display* display);
bool hasScreenSaver(Display* display);
// RandR 1.5 or later, which reports monitors.
bool hasRandrMonitors(Display* display);

} // namespace X11Extensions
