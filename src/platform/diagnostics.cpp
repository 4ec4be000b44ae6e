/*
 * Sends each line to exactly one place: the test sink if set, else the journal, else standard
 * error.
 */
#include "diagnostics.h"

#include <cstdio>
#include <systemd/sd-journal.h>
#include <unistd.h>

namespace Diagnostics {

namespace {
// A function-local static, so it exists by the time the first caller logs.
std::function<void(const QString&)>& sink() {
    static std::function<void(const QString&)> s;
    return s;
}

bool journalReachable() {
    // Tested once; the result holds for the rest of the process.
    static const bool reachable = access("/run/systemd/journal/socket", W_OK) == 0;
    return reachable;
}
} // namespace

void log(const QString& message) {
    if (sink()) {
        sink()(message);
        return;
    }
    const QByteArray text = message.toUtf8();
    // The text goes in as an argument, so percent signs in it stay literal. A negative result
    // falls through to standard error.
    if (journalReachable() &&
        sd_journal_send("MESSAGE=%s", text.constData(), "PRIORITY=%i", LOG_NOTICE,
                        "SYSLOG_IDENTIFIER=tovani", "TOVANI_SUBSYSTEM=app.tovani.Tovani",
                        "TOVANI_CATEGORY=diagnostics", nullptr) >= 0)
        return;
    std::fprintf(stderr, "tovani[diagnostics]: %s\n", text.constData());
}

void setSinkForTesting(std::function<void(const QString&)> s) {
    sink() = std::move(s);
}

} // namespace Diagnostics
