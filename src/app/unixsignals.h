#pragma once

class QObject;

// Turns SIGTERM, SIGINT and SIGHUP into an orderly quit of the event loop, so that the
// shutdown sequence runs.
namespace UnixSignals {
void quitOnTermination(QObject* parent);

// A write to a socket whose peer has gone (the X server at a logout or a crash) fails with an
// error the connection reports, instead of killing the process with SIGPIPE before it can end
// in order. A handler, not SIG_IGN: programs Tovani starts get the default back at exec.
void surviveBrokenPipes();
} // namespace UnixSignals
