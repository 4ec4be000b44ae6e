// Launch at login for the real program: the entry written for it is a valid desktop entry whose
// command starts Tovani.
#include "dbusmockfixture.h"
#include "tovaniprocess.h"
#include "xdgautostart.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Registers the built program for launch at login in a temporary folder, has desktop-file-validate
// judge the entry, then starts Tovani with the command read back from it. The private session bus
// shows that the started program really comes up. Unregistering at the end must remove the file
// again.
class TestAppLoginItem : public QObject {
    Q_OBJECT

private slots:
    void theEntryStartsTovani() {
        PrivateBus session;
        QVERIFY(session.isRunning());
        QTemporaryDir home;
        XdgAutostart::Environment env = XdgAutostart::Environment::current([](const QString&) {});
        // Set before the XdgAutostart is made, so that the entry lands in the temporary folder and
        // not in the user's own autostart.
        env.folder = home.filePath(QStringLiteral("autostart"));
        env.executable = QStringLiteral(TOVANI_BINARY);
        XdgAutostart autostart(env);
        QCOMPARE(autostart.setRegistered(true), std::nullopt);
        QCOMPARE(autostart.status(), LoginItemPlatform::Status::enabled);

        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start(QStringLiteral("desktop-file-validate"), {autostart.entryPath()});
        QVERIFY(validate.waitForFinished(10000));
        const QByteArray problems = validate.readAll();
        // The output must be empty as well, so that a mere warning fails the test; the channels
        // are merged to catch it on either one.
        QVERIFY2(validate.exitCode() == 0 && problems.isEmpty(), problems.constData());

        QFile entry(autostart.entryPath());
        QVERIFY(entry.open(QIODevice::ReadOnly));
        QString exec;
        for (const QByteArray& line : entry.readAll().split('\n')) {
            if (line.startsWith("Exec="))
                exec = QString::fromUtf8(line.mid(5));
        }
        // The desktop runs the entry's command: Tovani starts and takes its name on the bus.
        TovaniProcess tovani(session.address(), QStringLiteral("offscreen"));
        tovani.setSettings({{QStringLiteral("hasCompletedOnboarding"), true}});
        const QStringList command = QProcess::splitCommand(exec);
        // One word means that the path survived quoting and that the entry passes no arguments.
        QCOMPARE(command.size(), 1);
        tovani.setProgram(command.first());
        QVERIFY2(tovani.launch(), qPrintable(exec));
        QVERIFY(tovani.quit());

        QCOMPARE(autostart.setRegistered(false), std::nullopt);
        QVERIFY(!QFile::exists(autostart.entryPath()));
    }
};

QTEST_GUILESS_MAIN(TestAppLoginItem)
#include "tst_apploginitem.moc"
