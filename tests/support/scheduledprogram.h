#pragma once

#include <QDateTime>
#include <QString>

// The real program run under faketime with its wall clock placed just before a schedule window,
// 20 times fast, on mock desktop services. The settings are those in
// `configHome`/tovani/tovani.conf: a keepAwake session with notifications, not a first launch,
// the schedule on with one window from `opens` to `closes`.
namespace ScheduledProgram {

struct Window {
    QDateTime fakeStart; // the program's wall clock at launch, in the zone
    QDateTime opens;
    QDateTime closes;
};

// Runs the program until two evaluation periods after the window closed and checks, with
// QtTest's macros, that one session started when the window opened and ended when it closed,
// holding one logind lock all the while. The program's notifications are read in the language
// of the catalogue the test has installed (Translations::install()), which must be the one the
// program picks from the same environment. Returns whether every check passed.
bool runAndCheck(const QString& configHome, const QByteArray& zone, const Window& window);

} // namespace ScheduledProgram
