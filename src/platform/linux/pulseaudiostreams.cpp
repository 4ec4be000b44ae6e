#include "pulseaudiostreams.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHash>
#include <algorithm>
#include <pulse/pulseaudio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr std::chrono::seconds firstRetry{2};

// Sinks nothing is heard from. PulseAudio's null sinks, module-always-sink's "auto_null" among
// them, are of the "abstract" class; PipeWire's dummy output has no class but keeps that name.
bool isHeard(const pa_sink_info& sink) {
    const char* kind = pa_proplist_gets(sink.proplist, PA_PROP_DEVICE_CLASS);
    if (kind && (qstrcmp(kind, "abstract") == 0 || qstrcmp(kind, "monitor") == 0))
        return false;
    return qstrcmp(sink.name, "auto_null") != 0;
}

QString nameOf(const pa_sink_input_info& input) {
    for (const char* key : {PA_PROP_APPLICATION_NAME, PA_PROP_APPLICATION_PROCESS_BINARY}) {
        const char* value = pa_proplist_gets(input.proplist, key);
        if (value && *value)
            return QString::fromUtf8(value);
    }
    //: Ends "while an app plays media" when the stream names no program.
    return QCoreApplication::translate("PulseAudioStreams", "an app");
}

// The local sockets a server may open: those PULSE_SERVER names, else the user's own.
QStringList socketPaths() {
    QStringList paths;
    const QString servers = qEnvironmentVariable("PULSE_SERVER");
    if (!servers.isEmpty()) {
        for (QString server : servers.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (server.startsWith(QLatin1Char('{')))
                server = server.section(QLatin1Char('}'), 1);
            if (server.startsWith(QLatin1String("unix:")))
                server = server.mid(5);
            if (server.startsWith(QLatin1Char('/')))
                paths << server;
        }
        return paths;
    }
    QString runtime = qEnvironmentVariable("PULSE_RUNTIME_PATH");
    if (runtime.isEmpty() && qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        runtime = qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/pulse");
    if (!runtime.isEmpty())
        paths << runtime + QStringLiteral("/native");
    return paths;
}

// The sockets there now, each told from a new one at the same path by its inode and change time.
QStringList presentSockets() {
    QStringList present;
    for (const QString& path : socketPaths()) {
        struct stat status {};
        if (::stat(path.toLocal8Bit().constData(), &status) != 0 || !S_ISSOCK(status.st_mode))
            continue;
        present << QStringLiteral("%1 %2:%3 %4.%5")
                       .arg(path)
                       .arg(status.st_dev)
                       .arg(status.st_ino)
                       .arg(status.st_ctim.tv_sec)
                       .arg(status.st_ctim.tv_nsec);
    }
    return present;
}
} // namespace

// The side of the watch that lives on the PulseAudio loop's thread. Its callbacks run there
// with the loop locked; the Qt object touches it only with the loop locked too, and hears from
// it only through queued calls, which die with the object.
struct PulseAudioStreams::Link {
    struct Stream {
        uint32_t index;
        uint32_t sink;
        QString name;
        bool counts;
    };

    PulseAudioStreams* owner = nullptr;
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    // Which context the owner's calls are about: a late word from one it dropped is ignored.
    quint64 generation = 0;
    const QByteArray ownPid = QByteArray::number(qint64(::getpid()));

    // The reading under way: both lists come in before the result is told.
    int pendingReplies = 0;
    bool readAgain = false;
    bool readFailed = false;
    QHash<uint32_t, bool> heardSinks;
    QList<Stream> streams;
    QList<Playback> told;

    void post(void (PulseAudioStreams::*call)(quint64)) const {
        QMetaObject::invokeMethod(
            owner, [owner = owner, call, generation = generation] { (owner->*call)(generation); },
            Qt::QueuedConnection);
    }

    void drop() {
        if (!context)
            return;
        pa_context_set_state_callback(context, nullptr, nullptr);
        pa_context_set_subscribe_callback(context, nullptr, nullptr);
        pa_context_disconnect(context);
        pa_context_unref(context);
        context = nullptr;
        pendingReplies = 0;
        readAgain = false;
        told.clear();
    }

    // Reads both lists; an event during a reading reads them again once it is done, so the last
    // result told is never older than the last event.
    void read() {
        if (pendingReplies > 0) {
            readAgain = true;
            return;
        }
        heardSinks.clear();
        streams.clear();
        readFailed = false;
        for (pa_operation* operation :
             {pa_context_get_sink_info_list(context, &Link::onSink, this),
              pa_context_get_sink_input_info_list(context, &Link::onSinkInput, this)}) {
            if (operation) {
                ++pendingReplies;
                pa_operation_unref(operation);
            } else {
                readFailed = true;
            }
        }
    }

    // At the end of a list (eol nonzero; negative: it failed): that reply is done.
    bool listEnded(int eol) {
        if (eol == 0)
            return false;
        readFailed = readFailed || eol < 0;
        replyDone();
        return true;
    }

    void replyDone() {
        if (--pendingReplies > 0)
            return;
        if (!readFailed)
            tell();
        if (readAgain) {
            readAgain = false;
            read();
        }
    }

    void tell() {
        std::sort(streams.begin(), streams.end(),
                  [](const Stream& a, const Stream& b) { return a.index < b.index; });
        QList<Playback> list;
        for (const Stream& stream : std::as_const(streams)) {
            // A sink not in the list came after it was read: its own event reads again.
            if (stream.counts && heardSinks.value(stream.sink, false))
                list.append({QString::number(stream.index), stream.name});
        }
        if (list == told)
            return;
        told = list;
        QMetaObject::invokeMethod(
            owner,
            [owner = owner, list, generation = generation] { owner->onList(generation, list); },
            Qt::QueuedConnection);
    }

    static void onState(pa_context* context, void* data) {
        auto* link = static_cast<Link*>(data);
        if (context != link->context)
            return;
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            pa_context_set_subscribe_callback(context, &Link::onEvent, link);
            if (pa_operation* operation =
                    pa_context_subscribe(context,
                                         pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK |
                                                                PA_SUBSCRIPTION_MASK_SINK_INPUT),
                                         nullptr, nullptr))
                pa_operation_unref(operation);
            link->post(&PulseAudioStreams::onReady);
            link->read();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            link->post(&PulseAudioStreams::onLost);
            break;
        default:
            break;
        }
    }

    static void onEvent(pa_context* context, pa_subscription_event_type_t, uint32_t, void* data) {
        auto* link = static_cast<Link*>(data);
        if (context == link->context)
            link->read();
    }

    static void onSink(pa_context* context, const pa_sink_info* sink, int eol, void* data) {
        auto* link = static_cast<Link*>(data);
        if (context != link->context)
            return;
        if (link->listEnded(eol))
            return;
        link->heardSinks.insert(sink->index, isHeard(*sink));
    }

    static void onSinkInput(pa_context* context, const pa_sink_input_info* input, int eol,
                            void* data) {
        auto* link = static_cast<Link*>(data);
        if (context != link->context)
            return;
        if (link->listEnded(eol))
            return;
        const char* pid = pa_proplist_gets(input->proplist, PA_PROP_APPLICATION_PROCESS_ID);
        // Streams a module plays on its own (a loopback, a combined sink's legs) are plumbing,
        // not a program playing; ours are this program's own sounds.
        const bool counts =
            !input->corked && input->client != PA_INVALID_INDEX && !(pid && link->ownPid == pid);
        link->streams.append({input->index, input->sink, nameOf(*input), counts});
    }
};

// A loop thread of libpulse's own rather than its glib loop: Qt runs its events on glib only
// where it was built so and QT_NO_GLIB is unset, and the thread sleeps in poll() between events.
PulseAudioStreams::PulseAudioStreams(QObject* parent)
    : PlaybackWatch(parent)
    , m_link(std::make_unique<Link>())
    // Soon after a server was lost (it restarts), but slowly when there was none to begin
    // with: a local one that starts later is found by its socket.
    , m_retryDelay(longestRetry) {
    m_link->owner = this;
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &PulseAudioStreams::connectToServer);
    m_link->loop = pa_threaded_mainloop_new();
    if (!m_link->loop)
        return;
    pa_threaded_mainloop_set_name(m_link->loop, "pulse-streams");
    if (pa_threaded_mainloop_start(m_link->loop) < 0) {
        pa_threaded_mainloop_free(std::exchange(m_link->loop, nullptr));
        return;
    }
    connectToServer();
}

PulseAudioStreams::~PulseAudioStreams() {
    if (!m_link->loop)
        return;
    // With the thread ended no callback runs any more, and the context is ours alone to drop.
    pa_threaded_mainloop_stop(m_link->loop);
    m_link->drop();
    pa_threaded_mainloop_free(m_link->loop);
}

void PulseAudioStreams::connectToServer() {
    if (!m_link->loop)
        return;
    m_retry.stop();
    pa_threaded_mainloop_lock(m_link->loop);
    if (m_link->context) {
        pa_threaded_mainloop_unlock(m_link->loop);
        return;
    }
    m_link->generation = ++m_generation;
    QString name = QCoreApplication::applicationName();
    if (name.isEmpty())
        name = QStringLiteral("Tovani");
    m_link->context =
        pa_context_new(pa_threaded_mainloop_get_api(m_link->loop), name.toUtf8().constData());
    bool started = false;
    if (m_link->context) {
        pa_context_set_state_callback(m_link->context, &Link::onState, m_link.get());
        // Never starts a server: one that is not there is waited for.
        started =
            pa_context_connect(m_link->context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0;
        if (!started)
            m_link->drop();
    }
    pa_threaded_mainloop_unlock(m_link->loop);
    if (!started)
        waitForServer();
}

void PulseAudioStreams::onReady(quint64 generation) {
    if (generation != m_generation)
        return;
    m_connected = true;
    m_retry.stop();
    m_retryDelay = firstRetry;
    m_socketWatch.reset();
    m_staleSockets.clear();
}

void PulseAudioStreams::onLost(quint64 generation) {
    if (generation != m_generation)
        return;
    dropContext();
    m_connected = false;
    setPlaying({});
    waitForServer();
}

void PulseAudioStreams::onList(quint64 generation, const QList<Playback>& list) {
    if (generation == m_generation)
        setPlaying(list);
}

void PulseAudioStreams::dropContext() {
    pa_threaded_mainloop_lock(m_link->loop);
    m_link->drop();
    pa_threaded_mainloop_unlock(m_link->loop);
}

void PulseAudioStreams::waitForServer() {
    if (m_retry.isActive())
        return;
    m_staleSockets = presentSockets();
    watchSockets();
    // Soon at first, as a server restarting is back in a moment, then slowly.
    m_retry.start(m_retryDelay);
    m_retryDelay = std::min(m_retryDelay * 2, longestRetry);
}

void PulseAudioStreams::watchSockets() {
    if (!m_socketWatch) {
        m_socketWatch = std::make_unique<QFileSystemWatcher>();
        connect(m_socketWatch.get(), &QFileSystemWatcher::directoryChanged, this,
                &PulseAudioStreams::onSocketFolderChanged);
    }
    for (const QString& path : socketPaths()) {
        // The socket's folder, or the one it will be made in.
        QFileInfo folder(QFileInfo(path).absolutePath());
        if (!folder.isDir())
            folder = QFileInfo(folder.absolutePath());
        if (folder.isDir() && !m_socketWatch->directories().contains(folder.absoluteFilePath()))
            m_socketWatch->addPath(folder.absoluteFilePath());
    }
}

void PulseAudioStreams::onSocketFolderChanged() {
    watchSockets();
    const QStringList present = presentSockets();
    for (const QString& socket : present) {
        if (!m_staleSockets.contains(socket)) {
            connectToServer();
            return;
        }
    }
    m_staleSockets = present;
}

void PulseAudioStreams::setPlaying(const QList<Playback>& list) {
    if (list == m_playing)
        return;
    m_playing = list;
    emit changed();
}
