#include "privatesoundserver.h"
#include "pulseaudiostreams.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <cmath>
#include <memory>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <vector>

using Playback = PlaybackWatch::Playback;

namespace {
constexpr int timeout = 30000;
// A reconnection waits for the server's socket to appear (the slow tries are only for servers
// that have no socket here).
constexpr int reconnectTimeout = 60000;

// A 440 Hz tone as a WAV file: 16-bit mono at 8 kHz.
QByteArray toneWav(double seconds) {
    const quint32 rate = 8000;
    QByteArray samples;
    for (int i = 0; i < int(seconds * rate); ++i) {
        const auto sample = qint16(8000 * std::sin(2 * M_PI * 440 * i / rate));
        samples.append(char(sample & 0xff)).append(char((sample >> 8) & 0xff));
    }
    const auto le32 = [](quint32 v) {
        v = qToLittleEndian(v);
        return QByteArray(reinterpret_cast<const char*>(&v), sizeof(v));
    };
    const auto le16 = [](quint16 v) {
        v = qToLittleEndian(v);
        return QByteArray(reinterpret_cast<const char*>(&v), sizeof(v));
    };
    return "RIFF" + le32(quint32(36 + samples.size())) + "WAVEfmt " + le32(16) + le16(1) + le16(1) +
           le32(rate) + le32(rate * 2) + le16(2) + le16(16) + "data" +
           le32(quint32(samples.size())) + samples;
}

QStringList namesOf(const QList<Playback>& list) {
    QStringList names;
    for (const Playback& playback : list)
        names << playback.name;
    return names;
}

struct SimpleStreamFree {
    void operator()(pa_simple* stream) const { pa_simple_free(stream); }
};
} // namespace

// The sound server's streams against a real PulseAudio started by each test on a socket of its
// own, with real clients playing to it: paplay for a program playing a file, and pulsetone, a
// client of the tests' own, for a stream paused and resumed. The server's null sink `speakers`
// is loaded with the "sound" device class so that it stands for a sound card's output.
class TestPulseAudioStreams : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateSoundServer> server;
    QTemporaryDir files;
    std::vector<std::unique_ptr<QProcess>> clients;

    // paplay playing a tone of `seconds` under `name`.
    QProcess* play(const QString& name, double seconds) {
        const QString path = files.filePath(QStringLiteral("tone-%1.wav").arg(seconds));
        if (!QFile::exists(path)) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(toneWav(seconds)) < 0)
                qWarning("cannot write %s", qPrintable(path));
        }
        return start(QStringLiteral("paplay"), {QStringLiteral("--client-name=") + name, path});
    }

    // pulsetone playing under `name`; `index` gets its stream's number once it plays.
    QProcess* tone(const QString& name, QStringList arguments, QString* index = nullptr) {
        QProcess* client =
            start(PrivateSoundServer::toneProgram(), arguments << QStringLiteral("--name") << name);
        const QString said = answer(client);
        if (!said.startsWith(QLatin1String("index ")))
            qWarning("pulsetone said \"%s\"", qPrintable(said));
        if (index)
            *index = said.mid(6);
        return client;
    }

    QProcess* start(const QString& program, const QStringList& arguments) {
        auto client = std::make_unique<QProcess>();
        client->setProcessEnvironment(server->clientEnvironment());
        client->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        client->start(program, arguments);
        client->waitForStarted(5000);
        clients.push_back(std::move(client));
        return clients.back().get();
    }

    // The next line a pulsetone says.
    static QString answer(QProcess* client) {
        const bool said = QTest::qWaitFor(
            [client] { return client->canReadLine() || client->state() == QProcess::NotRunning; },
            timeout);
        return said ? QString::fromUtf8(client->readLine()).trimmed() : QString();
    }

    QString pactl(const QStringList& arguments) {
        QProcess pactl;
        // Its words are read: untranslated.
        QProcessEnvironment env = server->clientEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        pactl.setProcessEnvironment(env);
        pactl.start(QStringLiteral("pactl"), arguments);
        pactl.waitForFinished(timeout);
        if (pactl.exitCode() != 0)
            qWarning("pactl %s failed", qPrintable(arguments.join(u' ')));
        return QString::fromUtf8(pactl.readAllStandardOutput());
    }

    // The server's own word: the sink inputs' numbers by their application's name.
    QHash<QString, QString> sinkInputs() {
        QHash<QString, QString> found;
        QString index;
        static const QRegularExpression header(QStringLiteral("^Sink Input #(\\d+)"));
        static const QRegularExpression name(QStringLiteral("application\\.name = \"(.*)\""));
        for (const QString& line :
             pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")}).split(u'\n')) {
            if (const auto match = header.match(line); match.hasMatch())
                index = match.captured(1);
            else if (const auto match = name.match(line); match.hasMatch())
                found.insert(match.captured(1), index);
        }
        return found;
    }

    // The server's word on each sink input: paused ("yes") or not.
    QStringList corked() {
        QStringList states;
        static const QRegularExpression state(QStringLiteral("^\\s*Corked: (\\w+)"));
        for (const QString& line :
             pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")}).split(u'\n')) {
            if (const auto match = state.match(line); match.hasMatch())
                states << match.captured(1);
        }
        return states;
    }

private slots:
    void initTestCase() { QVERIFY(files.isValid()); }

    void init() {
        server = std::make_unique<PrivateSoundServer>();
        QVERIFY2(server->start(), qPrintable(server->error()));
        server->useInThisProcess();
    }

    void cleanup() {
        for (const auto& client : clients) {
            client->kill();
            client->waitForFinished(5000);
        }
        clients.clear();
        server.reset();
    }

    // A program playing a file is listed under its name and the server's number for its stream,
    // from its start to its end; each of the two is told once.
    void listsAClientWhileItPlays() {
        PulseAudioStreams watch;
        QSignalSpy changed(&watch, &PlaybackWatch::changed);
        QProcess* player = play(QStringLiteral("Tone player"), 3);
        QTRY_COMPARE_WITH_TIMEOUT(namesOf(watch.playing()), QStringList{"Tone player"}, timeout);
        QCOMPARE(watch.playing().first().id, sinkInputs().value(QStringLiteral("Tone player")));
        QCOMPARE(changed.count(), 1);

        QTRY_VERIFY_WITH_TIMEOUT(player->state() == QProcess::NotRunning, timeout);
        QCOMPARE(player->exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(watch.playing().isEmpty(), timeout);
        QCOMPARE(changed.count(), 2);
    }

    // Streams on the server that are not heard, or not another program's. A stream started
    // after one of them and seen by the watch shows it read the list with that one in it.
    void leavesOutStreamsNotHeard_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("paused from the start") << "paused";
        QTest::newRow("to a null sink") << "null sink";
        QTest::newRow("of this very process") << "own";
        QTest::newRow("a module's own") << "module";
    }
    void leavesOutStreamsNotHeard() {
        QFETCH(QString, kind);
        PulseAudioStreams watch;
        std::unique_ptr<pa_simple, SimpleStreamFree> own;
        if (kind == "paused") {
            tone(QStringLiteral("Paused player"), {QStringLiteral("--corked")});
        } else if (kind == "null sink") {
            tone(QStringLiteral("Unheard player"), {QStringLiteral("--sink"), server->nowhere});
        } else if (kind == "own") {
            const pa_sample_spec spec{PA_SAMPLE_S16LE, 8000, 1};
            int error = 0;
            own.reset(pa_simple_new(nullptr, "Test", PA_STREAM_PLAYBACK, nullptr, "own tone", &spec,
                                    nullptr, nullptr, &error));
            QVERIFY2(own, pa_strerror(error));
            const QByteArray samples = toneWav(0.5).mid(44);
            QCOMPARE(
                pa_simple_write(own.get(), samples.constData(), size_t(samples.size()), &error), 0);
        } else {
            pactl({QStringLiteral("load-module"), QStringLiteral("module-loopback"),
                   QStringLiteral("source=nowhere.monitor"), QStringLiteral("sink=speakers")});
        }
        // Not left out for being paused, but the one that is.
        QTRY_COMPARE_WITH_TIMEOUT(corked(), QStringList(kind == "paused" ? "yes" : "no"), timeout);

        play(QStringLiteral("Heard player"), 60);
        QTRY_COMPARE_WITH_TIMEOUT(namesOf(watch.playing()), QStringList{"Heard player"}, timeout);
    }

    // A stream paused by its program leaves the list, and comes back when it plays on.
    void followsPausing() {
        PulseAudioStreams watch;
        QString index;
        QProcess* player = tone(QStringLiteral("Pausing player"), {}, &index);
        const QList<Playback> playing{{index, QStringLiteral("Pausing player")}};
        QTRY_COMPARE_WITH_TIMEOUT(watch.playing(), playing, timeout);

        player->write("cork\n");
        QCOMPARE(answer(player), QStringLiteral("corked"));
        QTRY_VERIFY_WITH_TIMEOUT(watch.playing().isEmpty(), timeout);

        player->write("uncork\n");
        QCOMPARE(answer(player), QStringLiteral("uncorked"));
        QTRY_COMPARE_WITH_TIMEOUT(watch.playing(), playing, timeout);
    }

    // The server tells of changes to streams and sinks that leave the list as it was (volumes
    // here): nothing is told of them.
    void quietAboutChangesOutsideTheList() {
        PulseAudioStreams watch;
        QSignalSpy changed(&watch, &PlaybackWatch::changed);
        QString index;
        tone(QStringLiteral("Steady player"), {}, &index);
        QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, timeout);

        pactl({QStringLiteral("set-sink-input-volume"), index, QStringLiteral("50%")});
        pactl({QStringLiteral("set-sink-volume"), server->speakers, QStringLiteral("30%")});
        pactl({QStringLiteral("set-sink-input-volume"), index, QStringLiteral("80%")});
        play(QStringLiteral("Later player"), 60);
        QTRY_COMPARE_WITH_TIMEOUT(watch.playing().size(), 2, timeout);
        QCOMPARE(changed.count(), 2);
    }

    // No server at first, then one; it goes away, in order or at once, and comes back at the
    // same socket: nothing plays while it is away, and its streams are listed once it is back.
    void followsTheServerComingAndGoing_data() {
        QTest::addColumn<bool>("crash");
        QTest::newRow("ends in order") << false;
        QTest::newRow("crashes") << true;
    }
    void followsTheServerComingAndGoing() {
        QFETCH(bool, crash);
        server->stop();
        PulseAudioStreams watch;
        QVERIFY(!watch.isConnected());
        QVERIFY2(server->start(), qPrintable(server->error()));
        QTRY_VERIFY_WITH_TIMEOUT(watch.isConnected(), reconnectTimeout);
        play(QStringLiteral("First player"), 60);
        QTRY_COMPARE_WITH_TIMEOUT(namesOf(watch.playing()), QStringList{"First player"}, timeout);

        QSignalSpy changed(&watch, &PlaybackWatch::changed);
        if (crash)
            server->kill();
        else
            server->stop();
        QTRY_VERIFY_WITH_TIMEOUT(!watch.isConnected(), timeout);
        QVERIFY(watch.playing().isEmpty());
        QCOMPARE(changed.count(), 1);

        QVERIFY2(server->start(), qPrintable(server->error()));
        QTRY_VERIFY_WITH_TIMEOUT(watch.isConnected(), reconnectTimeout);
        play(QStringLiteral("Second player"), 60);
        QTRY_COMPARE_WITH_TIMEOUT(namesOf(watch.playing()), QStringList{"Second player"}, timeout);
    }

    // Many streams come and go at once, some ending by themselves, some killed the moment they
    // play, while the watch reads the list again and again: every list told names each stream
    // once, and the last one is the streams that stay.
    void staysConsistentThroughManyStreams() {
        PulseAudioStreams watch;
        bool everyStreamOnce = true;
        connect(&watch, &PlaybackWatch::changed, this, [&] {
            QSet<QString> ids;
            for (const Playback& playback : watch.playing())
                ids.insert(playback.id);
            everyStreamOnce = everyStreamOnce && ids.size() == watch.playing().size();
        });
        QList<Playback> staying;
        for (int i = 0; i < 3; ++i) {
            const QString name = QStringLiteral("Staying %1").arg(i);
            QString index;
            tone(name, {}, &index);
            staying.append({index, name});
        }

        // In rounds of four: the server refuses connections beyond a short queue.
        QList<QProcess*> shortOnes;
        for (int round = 0; round < 6; ++round) {
            QList<QProcess*> killed;
            for (int i = 0; i < 2; ++i) {
                const QString name = QStringLiteral(" %1.%2").arg(round).arg(i);
                shortOnes << play(QStringLiteral("Short") + name, 0.3);
                killed << start(PrivateSoundServer::toneProgram(),
                                {QStringLiteral("--name"), QStringLiteral("Killed") + name});
            }
            for (QProcess* client : std::as_const(killed)) {
                QVERIFY(answer(client).startsWith(QLatin1String("index ")));
                client->kill();
            }
        }
        for (QProcess* client : std::as_const(shortOnes))
            QTRY_VERIFY_WITH_TIMEOUT(client->state() == QProcess::NotRunning, timeout);

        QTRY_COMPARE_WITH_TIMEOUT(watch.playing(), staying, timeout);
        QVERIFY(everyStreamOnce);
    }

    // A watch ended while it connects, while it reads, or while events come in: nothing of it
    // runs after (the sanitizers' builds see to that).
    void endsCleanlyAtAnyPoint() {
        QString index;
        QProcess* player = tone(QStringLiteral("Busy player"), {}, &index);
        for (int i = 0; i < 6; ++i) {
            auto watch = std::make_unique<PulseAudioStreams>();
            if (i % 3 > 0)
                QTRY_VERIFY_WITH_TIMEOUT(!watch->playing().isEmpty(), timeout);
            if (i % 3 == 2) {
                // A change told and read as the watch ends.
                player->write("cork\n");
                play(QStringLiteral("Short %1").arg(i), 0.2);
            }
            watch.reset();
            if (i % 3 == 2) {
                QCOMPARE(answer(player), QStringLiteral("corked"));
                player->write("uncork\n");
                QCOMPARE(answer(player), QStringLiteral("uncorked"));
            }
            QCoreApplication::processEvents();
        }
    }
};

QTEST_GUILESS_MAIN(TestPulseAudioStreams)
#include "tst_pulseaudiostreams.moc"
