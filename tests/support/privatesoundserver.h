#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// A real PulseAudio server for one test, in a folder of its own, reached only through its own
// socket there: the user's sound server is never seen. It has two null sinks, and so needs no
// sound card: `speakers`, given the "sound" device class a sound card's sink has so that it
// stands for real speakers (and is the default), and `nowhere`, left as what a null sink is, of
// the "abstract" class. It may be stopped and started again at the same socket. Stopped and
// cleaned up on destruction.
class PrivateSoundServer {
public:
    static inline const QString speakers = QStringLiteral("speakers");
    static inline const QString nowhere = QStringLiteral("nowhere");

    PrivateSoundServer();
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    // Starts the server and waits until it takes connections; false, with error(), otherwise.
    bool start();
    // Ends it in order, or at once as a crash would.
    void stop();
    void kill();

    // For PULSE_SERVER.
    QString address() const;
    // The environment of a client of this server alone: this process's, with PULSE_SERVER
    // pointing here and a runtime folder of its own.
    QProcessEnvironment clientEnvironment() const;
    // Points this process's own clients here.
    void useInThisProcess() const;
    QString folder() const { return m_folder; }
    QString error() const { return m_error; }
    // The test client that plays a tone and pauses on command (tests/support/pulsetone.cpp).
    static QString toneProgram();

private:
    QString m_folder;
    QString m_error;
    QProcess m_server;
};
