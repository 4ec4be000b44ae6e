#pragma once

#include <QProcess>
#include <QString>
#include <sys/types.h>

// A program run under the faketime wrapper, with the wrapper's clock specification (for example
// "@2026-03-02 08:59:55 x20", or "+0 x20" to run the real time faster). The wrapper runs the
// program as its child and passes no signal on; ending the child lets the wrapper exit and
// remove its shared-memory files.
class FakedProgram {
public:
    enum class Errors { forwarded, captured };

    FakedProgram() = default;
    FakedProgram(const FakedProgram&) = delete;
    FakedProgram& operator=(const FakedProgram&) = delete;
    ~FakedProgram() { stop(); }

    void start(const QString& program, const QProcessEnvironment& env, const QString& clock,
               Errors errors = Errors::forwarded);
    // Asks the program to quit as a desktop session would; true when it has ended cleanly.
    bool stop();
    // The program itself (not the wrapper); 0 when it is not running.
    pid_t pid() const;
    // What the program wrote to standard error so far, with Errors::captured.
    QString errors();

private:
    QProcess m_wrapper;
    QString m_errors;
};
