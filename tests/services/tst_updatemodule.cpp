// Finding and loading the update component's network module.
#include "diagnostics.h"
#include "feedsigner.h"
#include "localhttpserver.h"
#include "updatemodule.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Loads the module as a plugin file from a list of folders and checks what is logged. The log
// lines are part of the expected behaviour: none on success, exactly one on failure.
class TestUpdateModule : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test and every data row, so m_log holds the lines of the current row
    // alone.
    void init() {
        m_log.clear();
        Diagnostics::setSinkForTesting([this](const QString& line) { m_log << line; });
    }
    // The sink captures this; replacing it keeps later messages from reaching a destroyed test
    // object.
    void cleanup() { Diagnostics::setSinkForTesting({}); }

    void loadsTheBuiltModule() {
        LocalHttpServer server;
        FeedSigner signer;
        const QByteArray feed("{}");
        server.serve(QStringLiteral("/feed.json"), feed);
        server.serve(QStringLiteral("/feed.json.sig"), signer.sign(feed));
        QTemporaryDir empty;

        // The first folder is empty, so load() has to go on to the second, and passing over the
        // first must not leave a log line.
        auto client =
            UpdateModule::load({server.url(QStringLiteral("/feed.json")), signer.publicKey()},
                               {empty.path(), QStringLiteral(TOVANI_MODULE_BUILD_DIR)});
        QVERIFY2(client, qPrintable(m_log.join(QLatin1Char('\n'))));
        QCOMPARE(m_log, QStringList());
        // The module's client reaches the server and trusts the signed (if empty) feed.
        std::optional<UpdateCheckResult> result;
        client->check([&](const UpdateCheckResult& r) { result = r; });
        QTRY_VERIFY(result);
        // "{}" is correctly signed but lacks the required members. Being reported as malformed,
        // not as a signature problem, shows that verification ran and passed before parsing.
        QCOMPARE(result->problem, UpdateProblem::feedMalformed);
        QCOMPARE(server.requests(), (QStringList{"/feed.json", "/feed.json.sig"}));
    }

    // %1 stands for the temporary folder, whose name is known only when the row runs. The second
    // line stops at the bracket because the loader's own explanation follows it.
    void saysWhyNoModuleLoaded_data() {
        QTest::addColumn<QByteArray>("file"); // what lies where the module should; empty: none
        QTest::addColumn<QString>("line");
        QTest::newRow("no module") << QByteArray()
                                   << "update component not loaded: "
                                      "libtovani_updatenetwork.so not found in %1";
        QTest::newRow("not a module") << QByteArray("text")
                                      << "update component not loaded: "
                                         "%1/libtovani_updatenetwork.so (";
    }

    void saysWhyNoModuleLoaded() {
        QFETCH(QByteArray, file);
        QFETCH(QString, line);
        QTemporaryDir folder;
        // The QFile lives in this block, so it is flushed and closed before load() looks at the
        // folder.
        if (!file.isEmpty()) {
            QFile module(QDir(folder.path()).filePath(QLatin1String(UpdateModule::fileName)));
            QVERIFY(module.open(QIODevice::WriteOnly));
            module.write(file);
        }
        QVERIFY(!UpdateModule::load({QUrl(QStringLiteral("https://tovani.app/feed.json")), {}},
                                    {folder.path()}));
        QCOMPARE(m_log.size(), 1);
        QVERIFY2(m_log[0].startsWith(line.arg(folder.path())), qPrintable(m_log[0]));
    }

private:
    QStringList m_log;
};

QTEST_GUILESS_MAIN(TestUpdateModule)
#include "tst_updatemodule.moc"
