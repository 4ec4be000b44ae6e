#pragma once

class QObject;

// Turns SIGTERM, SIGINT and SIGHUP into an orderly quit of the event loop, so that the
// shutdown sequence runs.
namespace UnixSignals {
void quitOnTermination(QObject* parent);
}
