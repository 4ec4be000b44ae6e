// The real program as built. Without an update configuration it never goes online; built with
// a feed on this machine and a key, it checks the signed feed a minute after start-up. Its
// clock runs 30 times fast under faketime, so that minute passes in two seconds.
#include "dbusmockfixture.h"
#include "fakedprogram.h"
#include "feedsigner.h"
#include "localhttpserver.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

namespace {
const QString appId = QStringLiteral("app.tovani.Tovani");
const QString clockSpec = QStringLiteral("+0 x30");
// Real time for 90 s of the program's: half a minute past its first automatic check.
constexpr int pastFirstCheckMs = 3000;

// Only the build number varies between feeds. The size (9 bytes) and hash do match the text "a
// package", but the tests never serve that package: they stop at what the check reports.
QByteArray feedJson(qint64 build) {
    const QByteArray package("a package");
    return QJsonDocument(
               QJsonObject{
                   {"version", "1.2"},
                   {"build", build},
                   {"notes", "Faster start."},
                   {"url", "http://127.0.0.1/tovani/tovani_1.2_amd64.deb"},
                   {"size", package.size()},
                   {"sha256",
                    QString::fromLatin1(
                        QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex())},
               })
        .toJson();
}

// Tovani with its own session bus and folders.
struct Launch {
    // Members are destroyed in reverse order, so the program goes before the folder and the bus it
    // was started with. Keep it declared last.
    PrivateBus session;
    QTemporaryDir home;
    FakedProgram program;

    // Brings up the tray host, then the environment and settings, and only then the program. False
    // when the tray host or the start-up fails. Without a tray the main window would stand in for
    // the icon.
    bool start(const QString& binary) {
        if (!session.startTrayHost())
            return false;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), session.address());
        env.insert(QStringLiteral("HOME"), home.path());
        // Set as well as HOME, since an inherited XDG_CONFIG_HOME would win over it. The settings
        // file written below has to lie under this same folder.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("XDG_SESSION_ID"));
        // Not a first launch: no window opens by itself.
        QSettings(home.filePath(QStringLiteral("config/tovani/tovani.conf")), QSettings::IniFormat)
            .setValue(QStringLiteral("hasCompletedOnboarding"), true);
        // The temporary QSettings above is already destroyed here, which writes its file out, so
        // the program finds the setting when it starts. Errors are captured because both tests
        // read them.
        program.start(binary, env, clockSpec, FakedProgram::Errors::captured);
        return session.waitForStartUp(appId);
    }
};

// The internet sockets the process holds: table, local and remote address (in hex).
QStringList inetSockets(pid_t pid) {
    // Joins two views in /proc: the inodes behind the process's descriptors, and the socket
    // tables, which list the whole network namespace and so have to be filtered by those inodes.
    // Unix-domain sockets, such as a local bus connection, are in none of these tables and don't
    // count.
    const QString proc = QStringLiteral("/proc/%1/").arg(pid);
    QSet<QByteArray> inodes;
    // The links of sockets point to no real file, and QDir lists such dangling links only with the
    // System filter.
    const QDir fds(proc + QStringLiteral("fd"));
    for (const QString& fd :
         fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        // readlink adds no terminating zero; the zeroed buffer and the one byte held back supply
        // it. "socket:[4711]" then loses its first 8 characters and its last, leaving 4711.
        char target[64] = {};
        const QByteArray link = QFile::encodeName(fds.filePath(fd));
        if (::readlink(link.constData(), target, sizeof target - 1) > 0 &&
            QByteArray(target).startsWith("socket:["))
            inodes.insert(QByteArray(target).mid(8).chopped(1));
    }
    QStringList held;
    for (const char* table : {"tcp", "tcp6", "udp", "udp6", "raw", "raw6"}) {
        QFile file(proc + QStringLiteral("net/") + QLatin1String(table));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QList<QByteArray> fields = lines[i].simplified().split(' ');
            if (fields.size() > 9 && inodes.contains(fields[9]))
                held << QStringLiteral("%1 %2 to %3")
                            .arg(QLatin1String(table), QLatin1String(fields[1]),
                                 QLatin1String(fields[2]));
        }
    }
    return held;
}

// The network libraries mapped into the process.
QStringList networkLibraries(pid_t pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    // Unreadable maps give an entry instead of an empty list, so the comparison with an empty list
    // fails rather than passing unchecked.
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(maps unreadable)")};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        // A mapping without a path has no slash; the whole line is kept then and matches neither
        // name. A library has several mappings, hence the duplicate check.
        const QString path = QString::fromUtf8(line.mid(line.indexOf('/')));
        if ((path.contains(QLatin1String("libQt6Network")) ||
             path.contains(QLatin1String("libtovani_updatenetwork"))) &&
            !found.contains(path))
            found << path;
    }
    return found;
}
} // namespace

class TestAppUpdates : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void unconfiguredBuildNeverGoesOnline();
    void configuredBuildChecksTheSignedFeed_data();
    void configuredBuildChecksTheSignedFeed();
};

void TestAppUpdates::initTestCase() {
    // A skip in initTestCase skips all the tests, not just this function.
    if (QStandardPaths::findExecutable(QStringLiteral("faketime")).isEmpty())
        QSKIP("faketime is not installed");
    // The lines are read from standard error, where they go without a journal.
    if (::access("/run/systemd/journal/socket", W_OK) == 0)
        QSKIP("diagnostics go to the systemd journal on this machine");
}

void TestAppUpdates::unconfiguredBuildNeverGoesOnline() {
    Launch launch;
    QVERIFY(launch.session.isRunning());
    QElapsedTimer elapsed;
    elapsed.start();
    QVERIFY(launch.start(QStringLiteral(TOVANI_BINARY)));
    const pid_t pid = launch.program.pid();
    QVERIFY(pid > 0);
    // Watched all along, so that a connection opened and closed in between is seen too.
    QStringList sockets;
    QStringList libraries;
    while (elapsed.elapsed() < pastFirstCheckMs) {
        sockets << inetSockets(pid);
        libraries << networkLibraries(pid);
        QTest::qWait(20);
    }
    // The same finding can recur in well over a hundred samples; once is enough in a failure
    // message.
    sockets.removeDuplicates();
    libraries.removeDuplicates();
    QCOMPARE(sockets, QStringList());
    QCOMPARE(libraries, QStringList());
    const QString errors = launch.program.errors();
    // This prefix covers successful and failed checks alike, so even an attempt that got nowhere
    // would show.
    QVERIFY2(!errors.contains(QLatin1String("tovani[diagnostics]: update")), qPrintable(errors));
    QVERIFY(launch.program.stop());
}

void TestAppUpdates::configuredBuildChecksTheSignedFeed_data() {
    QTest::addColumn<qint64>("build");
    QTest::addColumn<bool>("alteredAfterSigning");
    QTest::addColumn<QString>("line");

    // The expected lines put the running program's build at 56: 57 is an update, 56 is not. The
    // altered feed also says 57, so it would be offered if its signature were ignored.
    QTest::newRow("newer signed feed")
        << qint64(57) << false << QStringLiteral("update check: 1.2 (57) available");
    QTest::newRow("same build") << qint64(56) << false
                                << QStringLiteral("update check: up to date");
    QTest::newRow("feed altered after signing")
        << qint64(57) << true << QStringLiteral("update check failed: signature does not match");
}

void TestAppUpdates::configuredBuildChecksTheSignedFeed() {
    QFETCH(qint64, build);
    QFETCH(bool, alteredAfterSigning);
    QFETCH(QString, line);

    const auto signer = FeedSigner::load(QStringLiteral(FEED_SECRET_KEY));
    QVERIFY2(signer, "the build's feed key is missing");
    // The port is fixed at compile time, so each row needs it free again. The server is declared
    // before the launch and therefore outlives the program.
    LocalHttpServer server(FEED_PORT);
    QVERIFY2(server.isListening(), qPrintable(server.errorString()));
    QByteArray feed = feedJson(build);
    // Signed over the exact bytes to be served. The altered row changes one character afterwards,
    // leaving valid JSON of the same length, so only the signature can give it away.
    const QByteArray signature = signer->sign(feed);
    if (alteredAfterSigning)
        feed.replace("Faster start.", "Faster start!");
    server.serve(QStringLiteral("/tovani/feed.json"), feed);
    server.serve(QStringLiteral("/tovani/feed.json.sig"), signature);

    Launch launch;
    QVERIFY(launch.session.isRunning());
    QVERIFY(launch.start(QStringLiteral(TOVANI_UPDATETEST_BINARY)));
    const QString expected = QStringLiteral("tovani[diagnostics]: ") + line;
    // The check is due after about two real seconds; the rest of the 20 is slack for a slow
    // machine, and the wait ends as soon as the line appears.
    QTRY_VERIFY_WITH_TIMEOUT(launch.program.errors().contains(expected), 20000);
    // Feed first, then signature, each once. A download of the package would show up here as a
    // third request.
    QCOMPARE(server.requests(), (QStringList{"/tovani/feed.json", "/tovani/feed.json.sig"}));
    // Success and failure lines both contain these words, so a count of one means a single outcome
    // was reported.
    QCOMPARE(launch.program.errors().count(QLatin1String("update check")), 1);
    QVERIFY(launch.program.stop());
}

QTEST_GUILESS_MAIN(TestAppUpdates)
#include "tst_appupdates.moc"
