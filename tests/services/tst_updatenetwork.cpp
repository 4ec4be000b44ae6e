// The update component for real: the network client and the model against a local HTTP
// server, with feeds signed by a key pair made here.
#include "diagnostics.h"
#include "fakes.h"
#include "fakeupdateclient.h"
#include "feedsigner.h"
#include "jsonbundleinfo.h"
#include "localhttpserver.h"
#include "networkupdateclient.h"
#include "updatepreferences.h"
#include "updaterservice.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {
using Phase = UpdaterService::Phase;
using Behaviour = LocalHttpServer::Behaviour;
const QString feedPath = QStringLiteral("/updates/feed.json");
// The client is configured with the feed's URL alone and asks for the signature at that address
// plus ".sig", so the two paths must keep this relation.
const QString signaturePath = QStringLiteral("/updates/feed.json.sig");
const QString packagePath = QStringLiteral("/download/tovani_1.2_amd64.deb");
// Must equal the last segment of packagePath, because the download is saved under that name.
const QString packageName = QStringLiteral("tovani_1.2_amd64.deb");
// Short, so that a stalling server is given up on quickly.
constexpr int timeoutMs = 300;

QByteArray makePackage() {
    // Several reads' worth, so that it streams in pieces.
    QByteArray bytes(300 * 1024, '\0');
    // The fixed seed gives the same bytes, and so the same checksum, on every run.
    QRandomGenerator generator(7);
    for (char& b : bytes)
        b = char(generator.bounded(256));
    return bytes;
}

QByteArray sha256Hex(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The model over the real client, set up as the program does it for this server and key.
struct Component {
    // The service is declared last and so destroyed first, while the objects it was given still
    // exist. Likewise dir comes before preferences, so the settings file is closed before its
    // folder is deleted.
    FakeClock clock;
    QTemporaryDir dir;
    UpdatePreferences preferences{
        std::make_unique<QSettings>(dir.filePath("updates.conf"), QSettings::IniFormat)};
    FakeFileOpener opener;
    JsonBundleInfo bundle;
    QStringList log;
    std::unique_ptr<UpdaterService> service;

    // The running program poses as version 1.1, build 56. A feed with build 57 is therefore an
    // update, while 56 and 40 are not.
    Component(const QUrl& feed, const QString& publicKey)
        : bundle(QJsonObject{{"CFBundleShortVersionString", "1.1"},
                             {"CFBundleVersion", "56"},
                             {"TNUpdateFeedURL", feed.toString()},
                             {"TNUpdatePublicKey", publicKey}}) {
        // Installed before the service is created, so lines logged during its construction are
        // counted as well.
        Diagnostics::setSinkForTesting([this](const QString& line) { log << line; });
        service = std::make_unique<UpdaterService>(
            UpdaterDependencies{bundle, preferences,
                                [](UpdateClientConfig config) {
                                    // Shortens the timeout in the local copy of the configuration;
                                    // the other values arrive as the service filled them in.
                                    config.timeoutMs = timeoutMs;
                                    return std::make_unique<NetworkUpdateClient>(config);
                                },
                                opener, clock, downloads()});
    }
    // The sink writes to log through this, so it has to go before the members are destroyed.
    ~Component() { Diagnostics::setSinkForTesting({}); }

    QString downloads() const { return dir.filePath(QStringLiteral("Downloads")); }
    // Hidden files are included so that a leftover partial download would show up too. A folder
    // that was never created gives an empty list.
    QStringList downloadedFiles() const {
        return QDir(downloads()).entryList(QDir::Files | QDir::Hidden);
    }

    // A check the user asked for, to its end.
    bool check() {
        // Being able to check again serves as the sign that the check has ended. The result is
        // false if that takes longer than 10 seconds; the outcome itself is read from phase() and
        // the log.
        service->checkForUpdates();
        return QTest::qWaitFor([this] { return service->canCheckForUpdates(); }, 10000);
    }
};
} // namespace

class TestUpdateNetwork : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    // Qt Test runs the slots in the order declared here, so checks() comes before the tests that
    // download, and no earlier test has asked the server for the package.
    void checks_data();
    void checks();
    void stallingServer_data();
    void stallingServer();
    void downloads_data();
    void downloads();

private:
    QByteArray feed(qint64 build, const QByteArray& package) const;

    LocalHttpServer m_server;
    FeedSigner m_signer;
    const QByteArray m_package = makePackage();
};

// Describes the given package truthfully in size and checksum. The URL is taken from the running
// server, so the feed cannot be a constant.
QByteArray TestUpdateNetwork::feed(qint64 build, const QByteArray& package) const {
    return QJsonDocument(QJsonObject{{"version", "1.2"},
                                     {"build", build},
                                     {"notes", "Faster start."},
                                     {"url", m_server.url(packagePath).toString()},
                                     {"size", package.size()},
                                     {"sha256", QString::fromLatin1(sha256Hex(package))}})
        .toJson();
}

// A failure here makes Qt Test skip all the tests, instead of each failing with a puzzling network
// error.
void TestUpdateNetwork::initTestCase() {
    QVERIFY2(m_server.isListening(), qPrintable(m_server.errorString()));
}

// The server is shared by all tests, and this runs before each row. Without it a row that leaves
// out the feed, signature or package would be answered with the one from an earlier row.
void TestUpdateNetwork::init() {
    for (const QString& path : {feedPath, signaturePath, packagePath})
        m_server.remove(path);
}

void TestUpdateNetwork::checks_data() {
    QTest::addColumn<QByteArray>("served");    // the feed; empty: none
    QTest::addColumn<QByteArray>("signature"); // empty: none
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<QString>("line"); // the start of the one log line

    const QByteArray newer = feed(57, m_package);
    QByteArray altered = newer;
    // The replacement has the same length and leaves valid JSON, so nothing but the signature can
    // reveal the change.
    altered.replace("Faster start.", "Faster start!");
    // The closing brace is missing. The row signs these bytes as they are, so the failure has to
    // come from parsing.
    const QByteArray malformed = "{\"version\": \"1.2\", \"build\": 57";
    // Pads the feed to one byte over the limit, 65536 + 1 = 65537. Spaces after the object are
    // valid JSON, so the size is the only thing wrong; dropping one space then gives a feed of
    // exactly 65536 bytes that must be accepted.
    QByteArray oversized = newer + QByteArray(UpdateClient::maxFeedBytes + 1 - newer.size(), ' ');
    const QByteArray atTheLimit = oversized.chopped(1);

    QTest::newRow("newer build") << newer << m_signer.sign(newer) << Phase::available
                                 << "update check: 1.2 (57) available";
    // The feed is built twice, once to serve and once to sign. That works because the same input
    // gives the same bytes.
    QTest::newRow("same build") << feed(56, m_package) << m_signer.sign(feed(56, m_package))
                                << Phase::upToDate << "update check: up to date";
    QTest::newRow("older build") << feed(40, m_package) << m_signer.sign(feed(40, m_package))
                                 << Phase::upToDate << "update check: up to date";
    QTest::newRow("one byte changed after signing")
        << altered << m_signer.sign(newer) << Phase::failed
        << "update check failed: signature does not match";
    QTest::newRow("signed with another key") << newer << FeedSigner().sign(newer) << Phase::failed
                                             << "update check failed: signature does not match";
    QTest::newRow("no signature") << newer << QByteArray() << Phase::failed
                                  << "update check failed: signature is missing";
    QTest::newRow("malformed, though signed")
        << malformed << m_signer.sign(malformed) << Phase::failed
        << "update check failed: feed is malformed";
    QTest::newRow("larger than 64 KiB, though signed")
        << oversized << m_signer.sign(oversized) << Phase::failed
        << "update check failed: feed is larger than 64 KiB";
    QTest::newRow("exactly 64 KiB") << atTheLimit << m_signer.sign(atTheLimit) << Phase::available
                                    << "update check: 1.2 (57) available";
    // The line stops at the bracket because the text inside comes from the network layer; checks()
    // compares the beginning only.
    QTest::newRow("no feed on the server")
        << QByteArray() << QByteArray() << Phase::failed << "update check failed: network error (";
}

void TestUpdateNetwork::checks() {
    QFETCH(QByteArray, served);
    QFETCH(QByteArray, signature);
    QFETCH(Phase, phase);
    QFETCH(QString, line);

    if (!served.isEmpty())
        m_server.serve(feedPath, served);
    // Leaving the path unserved is how a row expresses a missing signature, which is reported
    // differently from a wrong one.
    if (!signature.isEmpty())
        m_server.serve(signaturePath, signature);
    Component c(m_server.url(feedPath), m_signer.publicKey());
    QVERIFY(c.check());
    QCOMPARE(c.service->phase(), phase);
    // Exactly one line from the creation of the service to the end of the check, for success and
    // failure alike.
    QCOMPARE(c.log.size(), 1);
    QVERIFY2(c.log[0].startsWith(line), qPrintable(c.log[0]));
    // A check never fetches the package.
    QVERIFY(!m_server.requests().contains(packagePath));
}

// Each row names the one path that stalls; the other two answer normally, so the client gets as
// far as that request.
void TestUpdateNetwork::stallingServer_data() {
    QTest::addColumn<QString>("stalls");
    QTest::addColumn<Behaviour>("behaviour");
    QTest::addColumn<QString>("line");

    QTest::newRow("feed") << feedPath << Behaviour::stall
                          << "update check failed: the server did not answer in time";
    QTest::newRow("signature") << signaturePath << Behaviour::stall
                               << "update check failed: the server did not answer in time";
    QTest::newRow("package, halfway")
        << packagePath << Behaviour::stallMidway
        << "update download failed: the server did not answer in time";
}

void TestUpdateNetwork::stallingServer() {
    QFETCH(QString, stalls);
    QFETCH(Behaviour, behaviour);
    QFETCH(QString, line);

    const QByteArray newer = feed(57, m_package);
    const QHash<QString, QByteArray> bodies{
        {feedPath, newer}, {signaturePath, m_signer.sign(newer)}, {packagePath, m_package}};
    for (auto it = bodies.cbegin(); it != bodies.cend(); ++it)
        m_server.serve(it.key(),
                       {it.value(), 200, it.key() == stalls ? behaviour : Behaviour::answer});

    Component c(m_server.url(feedPath), m_signer.publicKey());
    QVERIFY(c.check());
    // A stalled package does not disturb the check, which has to find the update first. The other
    // two rows have already failed in check().
    if (stalls == packagePath) {
        QCOMPARE(c.service->phase(), Phase::available);
        c.service->download();
        // download() must mark the service as busy before it returns, or the wait below would end
        // at once.
        QVERIFY(!c.service->canCheckForUpdates());
        // The wait allows several seconds, well over the 300 ms after which the client gives up.
        QTRY_VERIFY(c.service->canCheckForUpdates());
        // The half that did arrive must be deleted.
        QCOMPARE(c.downloadedFiles(), QStringList());
    }
    QCOMPARE(c.service->phase(), Phase::failed);
    // The last line is compared because the package row logs its successful check before the
    // failed download.
    QCOMPARE(c.log.last(), line);
}

void TestUpdateNetwork::downloads_data() {
    QTest::addColumn<QByteArray>("served"); // empty: none
    QTest::addColumn<QString>("line");      // the start of the download's log line
    QTest::addColumn<Phase>("phase");

    QByteArray other = m_package;
    // One bit differs and the size stays at 307200 bytes, so only the checksum can catch it.
    other[1000] = char(other[1000] ^ 1);
    QTest::newRow("verified") << m_package << "update download: verified tovani_1.2_amd64.deb"
                              << Phase::downloaded;
    QTest::newRow("wrong checksum")
        << other << "update download rejected: checksum does not match; file deleted"
        << Phase::failed;
    // 307199 bytes against the 307200 announced in the feed; the row below sends 307201. Both must
    // be rejected for their size, before any word about the checksum.
    QTest::newRow("shorter than the feed says")
        << m_package.chopped(1) << "update download rejected: size does not match; file deleted"
        << Phase::failed;
    QTest::newRow("longer than the feed says")
        << m_package + "x"
        << "update download rejected: size does not match; file deleted" << Phase::failed;
    QTest::newRow("not on the server")
        << QByteArray() << "update download failed: network error (" << Phase::failed;
}

// The feed describes m_package in every row, while served is what the server really hands out. The
// outcome depends on how the two differ.
void TestUpdateNetwork::downloads() {
    QFETCH(QByteArray, served);
    QFETCH(QString, line);
    QFETCH(Phase, phase);

    const QByteArray newer = feed(57, m_package);
    m_server.serve(feedPath, newer);
    m_server.serve(signaturePath, m_signer.sign(newer));
    if (!served.isEmpty())
        m_server.serve(packagePath, served);
    Component c(m_server.url(feedPath), m_signer.publicKey());
    QVERIFY(c.check());
    QCOMPARE(c.service->phase(), Phase::available);

    c.service->download();
    // Checked before the event loop runs again, so download() itself has to switch the phase.
    QCOMPARE(c.service->phase(), Phase::downloading);
    QTRY_VERIFY(c.service->canCheckForUpdates());
    QCOMPARE(c.service->phase(), phase);
    // The check has logged a line of its own by now, so the download's is the last.
    QVERIFY2(c.log.last().startsWith(line), qPrintable(c.log.last()));
    // A rejected or failed download leaves no file behind, neither under its final name nor as a
    // hidden partial one.
    if (phase != Phase::downloaded) {
        QCOMPARE(c.downloadedFiles(), QStringList());
        return;
    }
    // Exactly one file, so a partial file left beside the finished package would fail here.
    QCOMPARE(c.downloadedFiles(), QStringList{packageName});
    QFile file(QDir(c.downloads()).filePath(packageName));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), m_package);
    // The service reports the full path inside the downloads folder, not the bare file name.
    QCOMPARE(c.service->downloadedFile(), file.fileName());
    QCOMPARE(c.service->progress(), 1.0);
}

QTEST_GUILESS_MAIN(TestUpdateNetwork)
#include "tst_updatenetwork.moc"
