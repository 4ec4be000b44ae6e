// The real program holding sessions while processes run: `tovani --run` and `tovani --while`
// from a terminal, seen through the logind lock a keepAwake session takes.
#include "dbusmockfixture.h"
#include "ewmhclient.h"
#include "headlesssway.h"
#include "logindesktop.h"
#include "mockplayer.h"
#include "mockqueries.h"
#include "ownxserver.h"
#include "privatesoundserver.h"
#include "statusnotifierprobe.h"
#include "testwatcher.h"
#include "tovaniprocess.h"
#include "translations.h"
#include "waylandclients.h"
#include "x11desktop.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
using MockQueries::inhibitorCount;

// What the program says of a command line it holds a session for: "while “sleep 300” runs".
QString whileItRuns(const QString& command) {
    // The command goes into the quoting text first and the result into the sentence, so both the
    // quotation marks and the word order come from the catalogue. The two contexts must be those
    // the program itself uses, or a translated run compares different texts.
    return QCoreApplication::translate("SessionHolders", "while %1 runs")
        .arg(QCoreApplication::translate("SessionInterface", "“%1”").arg(command));
}

// The private buses and the program of one test, with two ways to look at a hold: the locks
// counted on the system bus and the holders the program lists itself. The connection is made from
// the base's `system`, which is constructed before this member.
struct Desktop : LogindDesktop {
    QDBusConnection systemBus = system.connect(QStringLiteral("sys"));

    // What the running Tovani lists as holding.
    int holders() {
        // Asks the program over the session bus and counts the entries of the answer. A failed
        // call or an empty answer gives -1, so a comparison with 0 holds only when the program
        // really answered with an empty list.
        QDBusMessage list = QDBusMessage::createMethodCall(
            QStringLiteral("app.tovani.Tovani"), QStringLiteral("/app/tovani/Tovani"),
            QStringLiteral("app.tovani.Session"), QStringLiteral("ListHolders"));
        const QDBusMessage reply = session.connect(QStringLiteral("probe")).call(list);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return -1;
        // The answer's first argument is an array of structures that begin with two strings. The
        // strings are read although only the count matters, because reading is what moves the
        // argument on to the next element.
        const QDBusArgument array = reply.arguments().first().value<QDBusArgument>();
        int count = 0;
        array.beginArray();
        while (!array.atEnd()) {
            QString kind, name;
            array.beginStructure();
            array >> kind >> name;
            array.endStructure();
            ++count;
        }
        array.endArray();
        return count;
    }
};
} // namespace

// Every test builds a Desktop of its own, so no lock or holder carries over to the next. Locks
// change in other processes, so they are mostly polled with a time limit; a plain comparison
// stands where the state must already have settled.
class TestAppHolders : public QObject {
    Q_OBJECT

private slots:
    // The program speaks the language of the catalogue this test reads its texts from.
    void initTestCase() { Translations::install(); }

    // Without a running Tovani: it is started, holds the lock while the command runs and lets
    // go at its end; the command's status is the exit status.
    void runHoldsWhileTheCommandRuns() {
        Desktop d;
        QVERIFY(d.start());
        // The shell command says when it runs, then blocks in `read` until the test writes a line,
        // so the test decides how long it lasts. The second "--" argument ends the program's own
        // options, which leaves `-c` to the shell.
        auto run = d.tovani->command({QStringLiteral("--run"), QStringLiteral("--"),
                                      QStringLiteral("sh"), QStringLiteral("-c"),
                                      QStringLiteral("echo started; read go; exit 7")});
        run->start();
        // The wait is long because it covers starting Tovani as well as the command.
        QVERIFY(run->waitForReadyRead(20000));
        QCOMPARE(run->readLine().trimmed(), QByteArray("started"));
        QTRY_COMPARE_WITH_TIMEOUT(inhibitorCount(d.systemBus), 1, 10000);
        QCOMPARE(d.holders(), 1);
        run->write("go\n");
        QVERIFY(run->waitForFinished(10000));
        QCOMPARE(run->exitStatus(), QProcess::NormalExit);
        // 7 can come only from the script's `exit 7`, so it shows that the command's status is
        // handed through.
        QCOMPARE(run->exitCode(), 7);
        // The command has already returned here, so one second is enough for the lock to go.
        QTRY_COMPARE_WITH_TIMEOUT(inhibitorCount(d.systemBus), 0, 1000);
        // 0 and not -1: the program started for the command still answers on the bus after the
        // command has ended.
        QCOMPARE(d.holders(), 0);
        // A command that ends by a signal: 128 + its number, as a shell says.
        const auto killed = d.tovani->runCapturing({QStringLiteral("--run"), QStringLiteral("--"),
                                                    QStringLiteral("sh"), QStringLiteral("-c"),
                                                    QStringLiteral("kill -TERM $$")});
        // `$$` is the shell's own number, so the shell ends by SIGTERM, signal 15, and the
        // expected status is 143.
        QCOMPARE(killed.status, 128 + 15);
        // launch() was not called in this test; the program came up through `--run`, so it is
        // ended by a client command too.
        QCOMPARE(d.tovani->run({QStringLiteral("--quit")}), 0);
    }

    // What holds the session is said in the tray's tooltip.
    void theTooltipSaysWhatHolds() {
        // The tray is watched on a bus apart from the Desktop's own session bus. The watcher has
        // to be up before launch(), so that it is there when the program registers its icon; the
        // probe then takes its target from that one registration.
        Desktop d;
        QVERIFY(d.start());
        PrivateBus panel;
        TestWatcher watcher(panel.address());
        QVERIFY(watcher.start());
        d.prepareTovani(panel.address());
        QVERIFY(d.tovani->launch());
        QTRY_COMPARE(watcher.registrations().size(), 1);
        StatusNotifierProbe probe(panel.connect(QStringLiteral("host")),
                                  watcher.registrations().first());
        // Empty before anything holds, so the text found later comes from the watched process.
        QCOMPARE(probe.toolTipText(), QString());
        QProcess sleeper;
        sleeper.start(QStringLiteral("sleep"), {QStringLiteral("300")});
        QVERIFY(sleeper.waitForStarted());
        // Without `--wait` the command returns at once with 0, and the hold stays behind in the
        // running program.
        QCOMPARE(d.tovani->run({QStringLiteral("--while"), QString::number(sleeper.processId())}),
                 0);
        // In English this is "Kept awake while “sleep 300” runs": the command line with its
        // argument, not just the program's name.
        QTRY_COMPARE(probe.toolTipText(),
                     QCoreApplication::translate("SessionStatus", "Kept awake %1")
                         .arg(whileItRuns(QStringLiteral("sleep 300"))));
        // The title carries the state alone, "Tovani, Active" in English; what holds the session
        // is left to the text.
        QCOMPARE(probe.toolTipTitle(),
                 QCoreApplication::translate("MenuBarLabel", "Tovani, %1")
                     .arg(QCoreApplication::translate("SessionStatus", "Active")));
        sleeper.kill();
        sleeper.waitForFinished();
        QTRY_COMPARE(probe.toolTipText(), QString());
        QVERIFY(d.tovani->quit());
    }

    void whileRefusesWhatItCannotHold_data() {
        // "OTHER" is a placeholder for a number that exists only once the test has started the
        // process.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("said"); // %1: the number OTHER stands for
        // Looks a message up by its source text, which must match the program's letter for letter.
        // Where the catalogue has no such entry, translate() gives the source text back, so the
        // rows also work untranslated.
        const auto client = [](const char* source) {
            return QCoreApplication::translate("ClientCommands", source);
        };
        const auto commandLine = [](const char* source) {
            return QCoreApplication::translate("CommandLine", source);
        };
        QTest::newRow("no such process")
            << QStringList{"--while", "999999"} << client("no process %1 is running").arg(999999);
        QTest::newRow("not a number")
            << QStringList{"--while", "twelve"}
            << commandLine("'%1' is no process number.").arg(QStringLiteral("twelve"));
        // The two-string form of arg() fills both places in one pass and gives "--wait goes with
        // --while." in English.
        QTest::newRow("--wait alone") << QStringList{"--wait"}
                                      << commandLine("--%1 goes with --%2.")
                                             .arg(QStringLiteral("wait"), QStringLiteral("while"));
        // This message keeps its %1, since the number is not known yet; the test fills it in after
        // starting the process.
        QTest::newRow("another user's process")
            << QStringList{"--while", "OTHER"} << client("process %1 is another user's");
    }
    // Refused with a message and status 2; nothing is held, and Tovani is not even started.
    void whileRefusesWhatItCannotHold() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, said);
        Desktop d;
        QVERIFY(d.start());
        std::unique_ptr<QProcess> other;
        if (arguments.contains(QStringLiteral("OTHER"))) {
            // Changing to another user needs root. The skip ends this row alone; the other rows
            // still run.
            if (::geteuid() != 0)
                QSKIP("only root can start another user's process here");
            other = std::make_unique<QProcess>();
            // setpriv replaces itself with `sleep` once it has changed the user, so processId()
            // remains the number of the process that runs as nobody.
            other->start(QStringLiteral("setpriv"),
                         {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                          QStringLiteral("--clear-groups"), QStringLiteral("sleep"),
                          QStringLiteral("30")});
            QVERIFY(other->waitForStarted());
            // The same number goes into the arguments and into the expected message. Both are this
            // row's own copies, so the data table keeps its placeholder.
            arguments.replace(arguments.indexOf(QStringLiteral("OTHER")),
                              QString::number(other->processId()));
            said = said.arg(other->processId());
        }
        const auto ran = d.tovani->runCapturing(arguments);
        QCOMPARE(ran.status, 2);
        // Looks for the message within the error output, so other lines there do not matter. The
        // output is shown when the check fails.
        QVERIFY2(ran.err.contains(QStringLiteral("tovani: ") + said), qPrintable(ran.err));
        QCOMPARE(inhibitorCount(d.systemBus), 0);
        // Asks the bus whether the name has an owner, which does not start a service the way a
        // call to that name can.
        QVERIFY(!d.session.connect(QStringLiteral("probe"))
                     .interface()
                     ->isServiceRegistered(QStringLiteral("app.tovani.Tovani"))
                     .value());
        if (other)
            other->kill();
    }

    // A process held through --while that is killed lets go within a second; with --wait the
    // command returns only then.
    void aWatchedProcessKilledLetsGo() {
        Desktop d;
        QVERIFY(d.start());
        QVERIFY(d.tovani->launch());
        QProcess watched;
        watched.start(QStringLiteral("sleep"), {QStringLiteral("300")});
        QVERIFY(watched.waitForStarted());
        // Started but not waited for: with `--wait` the client stays for as long as the hold
        // lasts, so it has to run beside the test.
        auto waiting =
            d.tovani->command({QStringLiteral("--while"), QString::number(watched.processId()),
                               QStringLiteral("--wait")});
        waiting->start();
        QTRY_COMPARE_WITH_TIMEOUT(inhibitorCount(d.systemBus), 1, 10000);
        // Looked at after the lock has appeared, so the client is past taking the hold and what it
        // still waits for is the process.
        QVERIFY(!waiting->waitForFinished(100));
        watched.kill();
        QVERIFY(waiting->waitForFinished(5000));
        // 0 although the process was killed: unlike `--run`, this form does not pass on the status
        // of what it watched.
        QCOMPARE(waiting->exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(inhibitorCount(d.systemBus), 0, 1000);
        QVERIFY(d.tovani->quit());
    }

    void anAppOfTheListHoldsWhileItRuns_data() {
        // The two ways an app can be noticed: as a unit the service manager reports, or as a plain
        // process.
        QTest::addColumn<bool>("serviceManager");
        QTest::newRow("a unit of the user's service manager") << true;
        QTest::newRow("a process, without a service manager") << false;
    }
    // An app of the Automation list: while it runs a session is held, and it ends when the app
    // quits.
    void anAppOfTheListHoldsWhileItRuns() {
        QFETCH(bool, serviceManager);
        Desktop d;
        QVERIFY(d.start());
        if (serviceManager)
            QVERIFY(d.session.startServiceManager());
        QTemporaryDir data;
        // A copy of `sleep` under a name of its own, so the running file is the one the desktop
        // entry's Exec line names and no other `sleep` on the machine matches it.
        const QString program = data.filePath(QStringLiteral("tovani-test-app"));
        QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), program));
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
        QDir().mkpath(data.filePath(QStringLiteral("applications")));
        // The file's name without ".desktop" is the app's identifier, the same one the setting
        // below lists. The entry lies in `applications` under the directory that becomes
        // XDG_DATA_HOME.
        QFile entry(data.filePath(QStringLiteral("applications/org.example.TestApp.desktop")));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Test App\nExec=" + program.toUtf8() +
                    " 300\n");
        // Closed before the launch, so that the buffered text is on the disk when the program
        // reads the entry.
        entry.close();
        d.tovani->setEnvironment(QStringLiteral("XDG_DATA_HOME"), data.path());
        d.tovani->setSettings(
            {{QStringLiteral("automationApps"), QByteArray(R"(["org.example.TestApp"])")}});
        QProcess app;
        // With a service manager no process is started at all; the unit alone stands for the
        // running app.
        if (!serviceManager) {
            // Seen at start-up; later it would be seen within a look every 15 s.
            app.start(program, {QStringLiteral("300")});
            QVERIFY(app.waitForStarted());
        }
        QVERIFY(d.tovani->launch());
        // Tells the mock service manager to begin or end a unit, through the mock's control
        // interface. The unit's name follows the desktop convention of launcher, app identifier
        // and a part that tells instances apart, so "org.example.TestApp" can be found in it. True
        // when the mock answered without an error.
        const auto unit = [&d](const char* method) {
            QDBusMessage call = QDBusMessage::createMethodCall(
                QStringLiteral("org.freedesktop.systemd1"),
                QStringLiteral("/org/freedesktop/systemd1"),
                QStringLiteral("org.freedesktop.DBus.Mock"), QString::fromLatin1(method));
            call << QStringLiteral("app-gnome-org.example.TestApp-4242.scope");
            return d.session.connect(QStringLiteral("manager")).call(call).type() ==
                   QDBusMessage::ReplyMessage;
        };
        // The unit begins after launch(), where the plain process above was already running before
        // it.
        if (serviceManager)
            QVERIFY(unit("StartUnit"));
        QTRY_COMPARE_WITH_TIMEOUT(inhibitorCount(d.systemBus), 1, 10000);
        QCOMPARE(d.holders(), 1);
        if (serviceManager) {
            QVERIFY(unit("EndUnit"));
        } else {
            app.kill();
            app.waitForFinished();
        }
        // Longer than the 15 s between two looks, so an end that is noticed only at the next look
        // still falls within the limit.
        QTRY_COMPARE_WITH_TIMEOUT(inhibitorCount(d.systemBus), 0, 20000);
        QCOMPARE(d.holders(), 0);
        QVERIFY(d.tovani->quit());
    }

    // A media player on the session bus: its playing holds a session, its pause ends it once
    // the grace period is over (none here), and with the switch off it holds nothing.
    void aPlayingMediaPlayerHolds() {
        // With no grace period a pause ends the hold directly, and the waits below need no extra
        // time for it.
        Desktop d;
        QVERIFY(d.start());
        d.tovani->setSettings({{QStringLiteral("holdWhileMediaPlays"), true},
                               {QStringLiteral("mediaGraceSeconds"), 0},
                               {QStringLiteral("automaticMode"), QStringLiteral("keepAwake")}});
        QVERIFY(d.tovani->launch());
        // The player appears only after start-up is complete, so the program meets it as a
        // newcomer on the bus.
        QVERIFY(d.session.waitForStartUp(QStringLiteral("app.tovani.Tovani")));
        MockPlayer player(d.session, QStringLiteral("org.mpris.MediaPlayer2.testplayer"));
        // Starts as "Stopped", so the lock that follows comes from the change to "Playing" and not
        // from the player's mere presence.
        QVERIFY(player.start(QStringLiteral("Test Player"), QStringLiteral("Stopped")));
        QVERIFY(player.announce(QStringLiteral("Playing")));
        QTRY_COMPARE_WITH_TIMEOUT(inhibitorCount(d.systemBus), 1, 10000);
        QCOMPARE(d.holders(), 1);
        QVERIFY(player.announce(QStringLiteral("Paused")));
        QTRY_COMPARE_WITH_TIMEOUT(inhibitorCount(d.systemBus), 0, 10000);
        QCOMPARE(d.holders(), 0);
        QVERIFY(player.announce(QStringLiteral("Playing")));
        QTRY_COMPARE_WITH_TIMEOUT(inhibitorCount(d.systemBus), 1, 10000);
        // Here the player leaves the bus while still "Playing", without a pause: its disappearance
        // alone has to end the hold.
        QVERIFY(d.session.stopMock(player.busName));
        QTRY_COMPARE_WITH_TIMEOUT(inhibitorCount(d.systemBus), 0, 10000);
        QVERIFY(d.tovani->quit());
    }

    // Any sound, on a real sound server: a tone holds a session once it has played five
    // seconds, a chime shorter than that holds nothing, and pausing the tone ends it (no grace
    // period here).
    void aSoundThatPlaysHolds() {
        // The sound server comes up first because its address has to be in the program's
        // environment before the launch.
        PrivateSoundServer sound;
        QVERIFY2(sound.start(), qPrintable(sound.error()));
        Desktop d;
        QVERIFY(d.start({{QStringLiteral("holdWhileMediaPlays"), true},
                         {QStringLiteral("mediaAnySound"), true},
                         {QStringLiteral("mediaGraceSeconds"), 0},
                         {QStringLiteral("automaticMode"), QStringLiteral("keepAwake")}}));
        d.tovani->setEnvironment(QStringLiteral("PULSE_SERVER"), sound.address());
        QVERIFY(d.tovani->launch());
        QVERIFY(d.session.waitForStartUp(QStringLiteral("app.tovani.Tovani")));

        // Starts the tone program and returns true once it has printed its "index" line, so the
        // timing below begins with a stream that exists and not with a process still starting. The
        // caller owns the process and ends it.
        const auto play = [&](QProcess& client, const QString& name) {
            client.setProcessEnvironment(sound.clientEnvironment());
            client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            client.start(PrivateSoundServer::toneProgram(), {QStringLiteral("--name"), name});
            return client.waitForStarted(5000) &&
                   QTest::qWaitFor([&] { return client.canReadLine(); }, 10000) &&
                   client.readLine().startsWith("index ");
        };
        // About one second of sound, well under the five that count.
        QProcess chime;
        QVERIFY(play(chime, QStringLiteral("Chime")));
        QTest::qWait(1000);
        chime.kill();
        chime.waitForFinished();
        QProcess tone;
        QVERIFY(play(tone, QStringLiteral("Tone")));
        // Not before five seconds of it, and within a few more.
        QTest::qWait(3000);
        // Three seconds into the tone there is no lock yet. The five-second mark comes about two
        // seconds later, well inside the ten seconds the next line allows.
        QCOMPARE(inhibitorCount(d.systemBus), 0);
        QTRY_COMPARE_WITH_TIMEOUT(inhibitorCount(d.systemBus), 1, 10000);
        QCOMPARE(d.holders(), 1);
        // Corking pauses the stream while its program goes on running, so the hold ends by the
        // pause and not by the client going away.
        tone.write("cork\n");
        QTRY_COMPARE_WITH_TIMEOUT(inhibitorCount(d.systemBus), 0, 10000);
        tone.kill();
        tone.waitForFinished();
        QVERIFY(d.tovani->quit());
    }

    // On X11 under a real window manager: a window made full screen holds a session, and
    // another window taking the focus ends it.
    void aFullScreenWindowHolds() {
        // The server is declared first and so destroyed last, after the window manager and the
        // Desktop that use its display.
        OwnXServer x;
        QVERIFY(x.start());
        X11Desktop windowManager;
        QVERIFY(OwnXServer::onDisplay(x.display(), [&] { return windowManager.start(); }));
        Desktop d;
        QVERIFY(d.start({{QStringLiteral("holdWhileFullScreen"), true},
                         {QStringLiteral("automaticMode"), QStringLiteral("keepAwake")}}));
        d.tovani->setEnvironment(QStringLiteral("DISPLAY"), x.display());
        d.tovani->setEnvironment(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
        QVERIFY(d.tovani->launch());
        QVERIFY(d.session.waitForStartUp(QStringLiteral("app.tovani.Tovani")));

        EwmhClient client(x.display());
        const xcb_window_t film = client.open();
        QVERIFY(film);
        // Full screen is asked for after start-up, so the program has to notice the change on a
        // window that already exists.
        QVERIFY(client.setFullScreen(film, true));
        QTRY_COMPARE_WITH_TIMEOUT(inhibitorCount(d.systemBus), 1, 10000);
        QCOMPARE(d.holders(), 1);
        // The first window stays full screen while the new one takes the focus, so the lock going
        // shows that being full screen is not enough without the focus.
        const xcb_window_t other = client.open();
        QVERIFY(other);
        QTRY_COMPARE_WITH_TIMEOUT(inhibitorCount(d.systemBus), 0, 10000);
        // Focus returns to the window that is still full screen and the lock with it. The last
        // step then takes full screen away and leaves the focus, the other half of the condition.
        QVERIFY(client.activate(film));
        QTRY_COMPARE_WITH_TIMEOUT(inhibitorCount(d.systemBus), 1, 10000);
        QVERIFY(client.setFullScreen(film, false));
        QTRY_COMPARE_WITH_TIMEOUT(inhibitorCount(d.systemBus), 0, 10000);
        QVERIFY(d.tovani->quit());
    }

    // In a Wayland session on a wlroots compositor (Qt here on the test's X server): the
    // compositor tells which window is full screen.
    void aFullScreenWindowHoldsOnWayland() {
        HeadlessSway sway;
        QVERIFY2(sway.start(), qPrintable(sway.error()));
        Desktop d;
        QVERIFY(d.start({{QStringLiteral("holdWhileFullScreen"), true},
                         {QStringLiteral("automaticMode"), QStringLiteral("keepAwake")}}));
        d.tovani->setEnvironment(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        d.tovani->setEnvironment(QStringLiteral("WAYLAND_DISPLAY"), sway.socket());
        QVERIFY(d.tovani->launch());
        QVERIFY(d.session.waitForStartUp(QStringLiteral("app.tovani.Tovani")));

        QProcess film;
        WaylandClients::startWindow(film, sway.socket(), QStringLiteral("film"));
        // The window appears some time after its process starts, and the focus command fails while
        // no window has that title, so it is repeated until it succeeds or 15 s are over.
        QVERIFY(QTest::qWaitFor(
            [&] {
                return sway.swaymsg({QStringLiteral("[title=\"film\"]"), QStringLiteral("focus")});
            },
            15000));
        // Without criteria or an argument the command toggles the focused window, which is why the
        // focus had to be set first and why the same command below leaves full screen again.
        QVERIFY(sway.swaymsg({QStringLiteral("fullscreen")}));
        QTRY_COMPARE_WITH_TIMEOUT(inhibitorCount(d.systemBus), 1, 10000);
        QVERIFY(sway.swaymsg({QStringLiteral("fullscreen")}));
        QTRY_COMPARE_WITH_TIMEOUT(inhibitorCount(d.systemBus), 0, 10000);
        film.kill();
        film.waitForFinished();
        QVERIFY(d.tovani->quit());
    }

    // What a script hands over the bus is checked before anything is held.
    void holdWhileProcessRefusesBadInput_data() {
        // Which descriptor the call hands over: that of a running process, of one that has ended,
        // or of something that is no process.
        QTest::addColumn<QString>("handle"); // "live", "ended" or "file"
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("reasonLength");
        QTest::addColumn<QString>("error"); // empty: taken
        const auto refused = [](const char* source) {
            return QCoreApplication::translate("SessionInterface", source);
        };
        // An empty mode is accepted as well; this row names none.
        QTest::newRow("a running process") << "live"
                                           << "" << 10 << "";
        QTest::newRow("in a mode of its own") << "live"
                                              << "displayAwake" << 10 << "";
        QTest::newRow("an unknown mode")
            << "live"
            << "turbo" << 10 << refused("Unknown mode '%1'").arg(QStringLiteral("turbo"));
        // 201 is the first length refused, one above the limit of 200 that the message names.
        QTest::newRow("a reason too long")
            << "live"
            << "" << 201 << refused("The reason is longer than %1 characters").arg(200);
        QTest::newRow("a process that ended") << "ended"
                                              << "" << 10 << refused("The process has ended");
        QTest::newRow("a file, not a process")
            << "file"
            << "" << 10 << refused("Not a process handle (a pidfd)");
    }
    void holdWhileProcessRefusesBadInput() {
        QFETCH(QString, handle);
        QFETCH(QString, mode);
        QFETCH(int, reasonLength);
        QFETCH(QString, error);
        Desktop d;
        QVERIFY(d.start());
        QVERIFY(d.tovani->launch());
        QProcess process;
        // `sleep 0` ends by itself at once, while `sleep 300` outlasts the test and is killed at
        // its end.
        process.start(
            QStringLiteral("sleep"),
            {handle == QLatin1String("ended") ? QStringLiteral("0") : QStringLiteral("300")});
        QVERIFY(process.waitForStarted());
        int fd = -1;
        if (handle == QLatin1String("file")) {
            // A valid, open descriptor that refers to no process, so the refusal has to come from
            // checking its kind.
            fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        } else {
            // Opened before waitForFinished(), which collects the ended child: after that its
            // number can no longer be opened, while a handle taken earlier remains valid and still
            // refers to the ended process.
            fd = int(::syscall(SYS_pidfd_open, pid_t(process.processId()), 0));
            if (handle == QLatin1String("ended"))
                QVERIFY(process.waitForFinished());
        }
        QVERIFY(fd >= 0);
        QDBusMessage hold = QDBusMessage::createMethodCall(
            QStringLiteral("app.tovani.Tovani"), QStringLiteral("/app/tovani/Tovani"),
            QStringLiteral("app.tovani.Session"), QStringLiteral("HoldWhileProcess"));
        // QDBusUnixFileDescriptor duplicates the descriptor, so the message keeps its own and the
        // test can close `fd` straight away. The reason is a run of "x" of the row's length.
        hold << QVariant::fromValue(QDBusUnixFileDescriptor(fd)) << mode
             << QString(reasonLength, QLatin1Char('x'));
        ::close(fd);
        const QDBusMessage reply = d.session.connect(QStringLiteral("script")).call(hold);
        if (error.isEmpty()) {
            QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
            QTRY_COMPARE(inhibitorCount(d.systemBus), 1);
            QCOMPARE(d.holders(), 1);
        } else {
            // A refusal is a D-Bus error with the standard name for bad arguments and a translated
            // message. Nothing may be left behind by it, neither a holder nor a lock.
            QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
            QCOMPARE(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
            QCOMPARE(reply.errorMessage(), error);
            QCOMPARE(d.holders(), 0);
            QCOMPARE(inhibitorCount(d.systemBus), 0);
        }
        // In the accepted rows this is what ends the hold, so the check below also covers the
        // release; in the refused rows the count was 0 already.
        process.kill();
        process.waitForFinished();
        QTRY_COMPARE(inhibitorCount(d.systemBus), 0);
        QVERIFY(d.tovani->quit());
    }

    // The process ends and the system gives its number to a new one: the new one holds
    // nothing (the number is never what is held). Run in a process namespace of its own, where
    // the next number can be chosen.
    void aNumberUsedAgainHoldsNothing() {
        if (::geteuid() != 0)
            QSKIP("choosing the next process number needs root");
        Desktop d;
        QVERIFY(d.start());
        QVERIFY(d.tovani->launch());
        // `$0` is the Tovani program, passed after the script. `wait` collects the killed process
        // so that its number is free, and writing P - 1 as the last number given out makes the
        // next process P: with P = 12, 11 is written and the second `sleep` becomes 12.
        const QString script = QStringLiteral(
            "sleep 300 & P=$!; \"$0\" --while $P || exit 9; echo held; read go; "
            "kill $P; wait $P; echo $((P - 1)) > /proc/sys/kernel/ns_last_pid; "
            "sleep 300 & Q=$!; [ $Q = $P ] && echo reused || echo other $Q; read go; kill $Q");
        auto space = std::make_unique<QProcess>();
        // With the same environment, the client inside the namespace reaches the Tovani that was
        // launched outside it.
        space->setProcessEnvironment(d.tovani->environment());
        // `--fork` makes the shell the first process of the new namespace, and `--mount-proc`
        // gives it a /proc that shows that namespace's numbers.
        space->start(QStringLiteral("unshare"),
                     {QStringLiteral("--pid"), QStringLiteral("--fork"),
                      QStringLiteral("--mount-proc"), QStringLiteral("sh"), QStringLiteral("-c"),
                      script, d.tovani->program()});
        if (!space->waitForReadyRead(10000))
            QSKIP("no process namespace here");
        QCOMPARE(space->readLine().trimmed(), QByteArray("held"));
        QTRY_COMPARE_WITH_TIMEOUT(inhibitorCount(d.systemBus), 1, 10000);
        space->write("go\n");
        QVERIFY(space->waitForReadyRead(10000));
        // Anything but "reused" fails here, so the checks below are made only while a new process
        // really has the old number.
        QCOMPARE(space->readLine().trimmed(), QByteArray("reused"));
        // The second `sleep` is still running under that number, waiting for the next "go", while
        // the lock goes and the list empties.
        QTRY_COMPARE_WITH_TIMEOUT(inhibitorCount(d.systemBus), 0, 1000);
        QCOMPARE(d.holders(), 0);
        space->write("go\n");
        QVERIFY(space->waitForFinished(10000));
        QVERIFY(d.tovani->quit());
    }
};

// No GUI application in the test itself: the windows and the tray belong to the Tovani process it
// starts.
QTEST_GUILESS_MAIN(TestAppHolders)
#include "tst_appholders.moc"
