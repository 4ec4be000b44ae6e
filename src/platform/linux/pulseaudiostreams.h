#pragma once

#include "playbackwatch.h"

#include <QTimer>
#include <chrono>
#include <memory>

class QFileSystemWatcher;

// The sound server's playback streams that are heard, read through the PulseAudio client API
// (PulseAudio itself, or PipeWire's pulse server). A stream counts while it is not paused, plays
// to a real output rather than a null one, and belongs to a program other than this one. The
// list follows the server's own change events; a server that is missing or goes away is waited
// for, its socket watched and tried again now and then, and nothing plays meanwhile.
class PulseAudioStreams : public PlaybackWatch {
    Q_OBJECT

public:
    // The slowest pace of tries while no server answers: a local server is found when its
    // socket appears, so these are for one that has none here (a remote one), and cost a
    // computer with no sound server at all next to nothing.
    static constexpr std::chrono::seconds longestRetry{300};

    explicit PulseAudioStreams(QObject* parent = nullptr);
    ~PulseAudioStreams() override;

    QList<Playback> playing() const override { return m_playing; }
    // Connected to a server now.
    bool isConnected() const { return m_connected; }

private:
    struct Link;

    void connectToServer();
    void onReady(quint64 generation);
    void onLost(quint64 generation);
    void onList(quint64 generation, const QList<Playback>& list);
    void dropContext();
    void waitForServer();
    void watchSockets();
    void onSocketFolderChanged();
    void setPlaying(const QList<Playback>& list);

    std::unique_ptr<Link> m_link;
    quint64 m_generation = 0;
    bool m_connected = false;
    QList<Playback> m_playing;
    QTimer m_retry;
    std::chrono::seconds m_retryDelay;
    // Only while no server answers.
    std::unique_ptr<QFileSystemWatcher> m_socketWatch;
    // The sockets seen when the last try failed (device, inode, change time): a try is made
    // again when one appears anew, not at each change of the folder it lies in.
    QStringList m_staleSockets;
};
