#pragma once

#include "commandrequest.h"

#include <QDateTime>
#include <QStringList>
#include <cstdio>
#include <optional>

class AppIdentity;

// The program's command line: the options of CommandOptions, parsed with QCommandLineParser.
namespace CommandLine {
inline constexpr int usageError = 2;

// The arguments as Qt sees them, program name first.
QStringList arguments(int argc, char* argv[]);
// What `arguments` (program name first) asks for; `now` is the moment --until counts from.
CommandRequest parse(const QStringList& arguments);
CommandRequest parse(const QStringList& arguments, const QDateTime& now);

// "Usage: ..." and the options, as --help prints it.
QString helpText();
// "Tovani 0.1.0 (1)", as --version prints it.
QString versionText(const AppIdentity& identity);

// Answers a request that needs no running program (help, version, a mistake) on `out` or `err`
// and gives the exit status; none for a request to run.
std::optional<int> answer(const CommandRequest& request, const AppIdentity& identity,
                          std::FILE* out = stdout, std::FILE* err = stderr);
} // namespace CommandLine
