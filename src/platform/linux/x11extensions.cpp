/*
 * Tells whether a display's server offers XTest, the screen saver extension and RandR monitors,
 * asking on the first call and answering from a static cache afterwards.
 */
#include "x11extensions.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/scrnsaver.h>
#include <optional>

namespace {
// An empty optional means not asked yet; false means asked and absent.
struct Answers {
    Display* display = nullptr;
    std::optional<bool> xtest, screenSaver, randr;
};

Answers& answersFor(Display* display) {
    static Answers answers;
    // Only the last display is remembered: another pointer clears all three answers, so switching
    // between two displays asks the server again each time.
    if (answers.display != display)
        answers = Answers{display, {}, {}, {}};
    return answers;
}
} // namespace

namespace X11Extensions {

bool hasXTest(Display* display) {
    auto& cached = answersFor(display).xtest;
    if (!cached) {
        int event = 0, error = 0, major = 0, minor = 0;
        cached = XTestQueryExtension(display, &event, &error, &major, &minor) != 0;
    }
    return *cached;
}

bool hasScreenSaver(Display* display) {
    auto& cached = answersFor(display).screenSaver;
    if (!cached) {
        int event = 0, error = 0;
        cached = XScreenSaverQueryExtension(display, &event, &error) != 0;
    }
    return *cached;
}

bool hasRandrMonitors(Display* display) {
    auto& cached = answersFor(display).randr;
    if (!cached) {
        int event = 0, error = 0, major = 0, minor = 0;
        // The versions are compared only after both queries succeed: 1.4 fails, while 1.5 and 2.0
        // pass.
        cached = XRRQueryExtension(display, &event, &error) &&
                 XRRQueryVersion(display, &major, &minor) &&
                 (major > 1 || (major == 1 && minor >= 5));
    }
    return *cached;
}

} // namespace X11Extensions
