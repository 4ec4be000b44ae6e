// The micro benchmarks, run in a QCoreApplication so that timers and queued calls work as in
// the program.
#include "diagnostics.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QCoreApplication app(argc, argv);
    // Diagnostics would go to the journal; they are not what is measured.
    Diagnostics::setSinkForTesting([](const QString&) {});
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
