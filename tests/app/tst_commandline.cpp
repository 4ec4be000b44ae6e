// The command line: what each form asks for, its mistakes, and what is printed for them.
#include "appidentity.h"
#include "commandline.h"
#include "commandoption.h"
#include "jsonbundleinfo.h"
#include "sessiontimes.h"

#include <QJsonObject>
#include <QTest>
#include <cstdio>

namespace {
using Action = CommandRequest::Action;
using Kind = CommandRequest::Kind;

// Builds the list as main() would receive it, program name first. "--start --for 2h" becomes four
// entries, and an empty line leaves just the name, because SkipEmptyParts drops the empty piece
// that split() yields. There is no quoting, so a row cannot hold an argument with a space in it.
QStringList args(const QString& line) {
    return QStringList{QStringLiteral("tovani")} + line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// What was written to a stream.
struct Captured {
    // tmpfile() gives an unnamed file that is deleted once it is closed, so nothing is left on
    // disk. The object owns the stream; a copy would close it a second time.
    std::FILE* file = std::tmpfile();
    ~Captured() { std::fclose(file); }
    // Flushes what is still buffered, then reads from the start to the end. The rewind is needed:
    // after writing, the position is at the end and reading there would yield nothing.
    QString text() const {
        std::fflush(file);
        std::rewind(file);
        QByteArray bytes;
        char buffer[4096];
        // fread() returns 0 at the end, which stops the loop. The last block is usually short, so
        // n bytes are appended and not the whole buffer.
        while (const size_t n = std::fread(buffer, 1, sizeof buffer, file))
            bytes.append(buffer, qsizetype(n));
        return QString::fromLocal8Bit(bytes);
    }
};
} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data, so the two
// names must stay paired. A failed check ends the current row and the next one still runs. The
// class has no fields, so no row can depend on what an earlier one left behind.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void asksForActions_data();
    void asksForActions();
    void helpAndVersionWinOverActions_data();
    void helpAndVersionWinOverActions();
    void mistakesAreNamed_data();
    void mistakesAreNamed();
    void answersWhatNeedsNoRunningTovani_data();
    void answersWhatNeedsNoRunningTovani();
    void helpListsEveryOwnOptionWithinTheWidth();
    void asksTheSessionItself_data();
    void asksTheSessionItself();
    void clientMistakesAreNamed_data();
    void clientMistakesAreNamed();
    void durations_data();
    void durations();
    void ends_data();
    void ends();
};

// Values must be streamed in the order of the columns and with exactly their types, and the names
// given here are the ones QFETCH looks up in the test.
void TestCommandLine::asksForActions_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<Action>>("actions");
    QTest::addColumn<bool>("startsTovani");

    // An expected action is a name and its list of arguments, and both are compared. Without a tab
    // the list is empty, which is why --settings and --settings= expect the same action.
    const Action toggle{QStringLiteral("toggle"), {}};
    const Action settings{QStringLiteral("show-settings"), {}};
    auto settingsOn = [](const char* tab) {
        return Action{QStringLiteral("show-settings"), {QString::fromLatin1(tab)}};
    };
    const Action quit{QStringLiteral("quit"), {}};
    QTest::newRow("nothing: just run") << "" << QList<Action>{} << true;
    QTest::newRow("toggle") << "--toggle" << QList<Action>{toggle} << true;
    QTest::newRow("pause") << "--pause" << QList<Action>{{QStringLiteral("toggle-pause"), {}}}
                           << true;
    QTest::newRow("show") << "--show" << QList<Action>{{QStringLiteral("show-main"), {}}} << true;
    QTest::newRow("settings without a tab") << "--settings" << QList<Action>{settings} << true;
    QTest::newRow("settings with an empty tab") << "--settings=" << QList<Action>{settings} << true;
    QTest::newRow("settings on a tab")
        << "--settings=schedule" << QList<Action>{settingsOn("schedule")} << true;
    // A single dash introduces the same long name; it does not start a bundle of one-letter
    // options.
    QTest::newRow("one dash") << "-settings=about" << QList<Action>{settingsOn("about")} << true;
    QTest::newRow("in the order given")
        << "--settings --toggle --settings=power"
        << QList<Action>{settings, toggle, settingsOn("power")} << true;
    // A request of nothing but quits has no use for a newly started program. The empty list in the
    // first row would also pass a bare "all actions are quit" test, yet it must start the program,
    // so the two cases have to be told apart.
    QTest::newRow("quit alone starts nothing") << "--quit" << QList<Action>{quit} << false;
    QTest::newRow("quit twice starts nothing")
        << "--quit --quit" << QList<Action>{quit, quit} << false;
    QTest::newRow("quit with more") << "--toggle --quit" << QList<Action>{toggle, quit} << true;
    // Three shapes are skipped here: an option with its value in the next word, one without a
    // value, and one with its value after =. If "offscreen" were not taken along with -platform,
    // it would be reported as an unexpected argument.
    QTest::newRow("Qt's options are left to Qt")
        << "-platform offscreen --toggle -reverse --display=:3" << QList<Action>{toggle} << true;
    // The session id is the value of -session and has to be skipped with it; what remains is a
    // plain start.
    QTest::newRow("restarted by the session manager")
        << "-session 10d2f5e7a8" << QList<Action>{} << true;
}

// Kind and error come before the actions, so a line that was wrongly refused shows its message and
// not just a missing action.
void TestCommandLine::asksForActions() {
    QFETCH(QString, line);
    QFETCH(QList<Action>, actions);
    QFETCH(bool, startsTovani);
    const CommandRequest request = CommandLine::parse(args(line));
    QCOMPARE(request.kind, Kind::run);
    QCOMPARE(request.error, QString());
    QCOMPARE(request.actions, actions);
    QCOMPARE(request.startsTovani(), startsTovani);
}

void TestCommandLine::helpAndVersionWinOverActions_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<Kind>("kind");
    QTest::newRow("--help") << "--help" << Kind::help;
    QTest::newRow("-h") << "-h" << Kind::help;
    QTest::newRow("--version") << "--version" << Kind::version;
    QTest::newRow("-v") << "-v" << Kind::version;
    QTest::newRow("after an action") << "--toggle --help" << Kind::help;
    // Help has a fixed rank over version; taking whichever comes first would give version here.
    QTest::newRow("help over version") << "--version --help" << Kind::help;
}

void TestCommandLine::helpAndVersionWinOverActions() {
    QFETCH(QString, line);
    QFETCH(Kind, kind);
    QCOMPARE(CommandLine::parse(args(line)).kind, kind);
}

void TestCommandLine::mistakesAreNamed_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown option") << "--bogus"
                                    << "Unknown option 'bogus'.";
    // A mistake outranks even help, so the order of precedence is mistake, help, version, actions.
    QTest::newRow("unknown option beside help") << "--help --bogus"
                                                << "Unknown option 'bogus'.";
    // The word after the dash is looked up as one name, so -h and -v do not combine and the
    // message quotes "hv" whole.
    QTest::newRow("no bundles of letters") << "-hv"
                                           << "Unknown option 'hv'.";
    QTest::newRow("unknown tab")
        << "--settings=nonsense"
        << "Unknown value 'nonsense' for --settings; choose one of: general, power, shortcut, "
           "schedule, automation, permissions, about.";
    QTest::newRow("tab names are exact")
        << "--settings=Schedule"
        << "Unknown value 'Schedule' for --settings; choose one of: general, power, shortcut, "
           "schedule, automation, permissions, about.";
    // The tab is optional, so --settings is complete by itself and does not claim the next word.
    // --start differs: it accepts its mode in either form.
    QTest::newRow("a tab is given with =") << "--settings schedule"
                                           << "Unexpected argument 'schedule'.";
    QTest::newRow("a file") << "notes.txt"
                            << "Unexpected argument 'notes.txt'.";
    QTest::newRow("a value where none is taken") << "--toggle=now"
                                                 << "Unexpected value after '--toggle'.";
    // The line ends where the value should be. The message keeps the dash, while the one for an
    // unknown option quotes the bare name.
    QTest::newRow("Qt's option without its value") << "-platform"
                                                   << "Missing value after "
                                                      "'-platform'.";
}

void TestCommandLine::mistakesAreNamed() {
    QFETCH(QString, line);
    QFETCH(QString, error);
    const CommandRequest request = CommandLine::parse(args(line));
    QCOMPARE(request.kind, Kind::error);
    QCOMPARE(request.error, error);
}

// Version and help go to standard output with status 0; a mistake goes to standard error with
// status 2 and leaves standard output empty, so a script reading it gets no stray text.
void TestCommandLine::answersWhatNeedsNoRunningTovani_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("version") << "--version" << 0 << "Tovani 2.1 (57)\n"
                             << "";
    QTest::newRow("mistake") << "--bogus" << 2 << ""
                             << "tovani: Unknown option 'bogus'.\n"
                                "Try 'tovani --help' for more information.\n";
    // The expected text is helpText() itself, so this row checks the stream and the status. The
    // wording is checked in helpListsEveryOwnOptionWithinTheWidth().
    QTest::newRow("help") << "--help" << 0 << CommandLine::helpText() << "";
}

void TestCommandLine::answersWhatNeedsNoRunningTovani() {
    QFETCH(QString, line);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // The version data is made up in memory, so the expected "2.1 (57)" does not change with the
    // program's real version.
    const JsonBundleInfo bundle(QJsonObject{{AppIdentity::shortVersionKey, QStringLiteral("2.1")},
                                            {AppIdentity::buildKey, QStringLiteral("57")}});
    // Two separate captures, so text sent to the wrong stream fails both comparisons.
    Captured stdOut, stdErr;
    const auto answer = CommandLine::answer(CommandLine::parse(args(line)), AppIdentity(bundle),
                                            stdOut.file, stdErr.file);
    // Compared as an optional: an empty answer fails here and cannot pass for status 0.
    QCOMPARE(answer, std::optional<int>(status));
    QCOMPARE(stdOut.text(), out);
    QCOMPARE(stdErr.text(), err);
}

void TestCommandLine::helpListsEveryOwnOptionWithinTheWidth() {
    const QString help = CommandLine::helpText();
    QVERIFY(help.startsWith(QStringLiteral("Usage: tovani [OPTION]...\n")));
    for (const QString& line : help.split(QLatin1Char('\n')))
        QVERIFY2(line.size() <= 79, qPrintable(line));
    // One comparison checks both directions: own options must be listed and toolkit options must
    // be absent. contains() also matches the beginning of a longer name, so a toolkit option whose
    // name begins that of a listed option would fail here.
    for (const CommandOption& option : CommandOptions::all()) {
        const QString name = QStringLiteral("--") + option.longName();
        QCOMPARE(help.contains(name), option.kind != CommandOption::Kind::toolkit);
    }
    QVERIFY(help.contains(QStringLiteral("  --settings[=TAB]    Open the settings window")));
    QVERIFY(help.contains(QStringLiteral("  -h, --help")));
    // An action has no immediate answer. The empty optional tells the caller to carry on, which
    // status 0 would not. The bundle is empty because no version is printed on this path.
    const JsonBundleInfo empty(QJsonObject{});
    QVERIFY(CommandLine::answer(CommandLine::parse(args(QStringLiteral("--toggle"))),
                                AppIdentity(empty)) == std::nullopt);
}

using Client = CommandRequest::Client;
using Command = Client::Command;
using Format = Client::Format;

void TestCommandLine::asksTheSessionItself_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<Command>("command");
    QTest::addColumn<Format>("format");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<qint64>("seconds"); // --for or --until, from the moment of parsing; -1: none
    QTest::addColumn<QStringList>("toRun");
    // The ll suffix matters: Qt Test checks the type of each streamed value, and a plain -1 is an
    // int, not the qint64 of the column. String literals are accepted for QString columns.
    QTest::newRow("status") << "--status" << Command::status << Format::text << "" << -1ll
                            << QStringList();
    QTest::newRow("status as JSON")
        << "--status --json" << Command::status << Format::json << "" << -1ll << QStringList();
    QTest::newRow("watch for Waybar")
        << "--waybar --watch" << Command::watch << Format::waybar << "" << -1ll << QStringList();
    QTest::newRow("start") << "--start" << Command::start << Format::text << "" << -1ll
                           << QStringList();
    // The mode is the word after --start, and 2h is 2 * 3600 = 7200 seconds.
    QTest::newRow("start a mode for two hours")
        << "--start keepAwake --for 2h" << Command::start << Format::text << "keepAwake" << 7200ll
        << QStringList();
    // The test parses at 10:00:00, so an end at 10:30:00 is 1800 seconds away.
    QTest::newRow("start=mode until 30 minutes on")
        << "--start=smart --until 2026-12-17T10:30:00" << Command::start << Format::text << "smart"
        << 1800ll << QStringList();
    QTest::newRow("stop") << "--stop" << Command::stop << Format::text << "" << -1ll
                          << QStringList();
    // Everything after the bare -- belongs to the command. Without that boundary, -j8 would be
    // refused as an unknown option.
    QTest::newRow("run a command") << "--run -- make -j8" << Command::run << Format::text << ""
                                   << -1ll << QStringList{"make", "-j8"};
    QTest::newRow("run in a mode, options of the command its own")
        << "--run --mode displayAwake -- rsync -a --delete src dst" << Command::run << Format::text
        << "displayAwake" << -1ll << QStringList{"rsync", "-a", "--delete", "src", "dst"};
}

// The moment is fixed and handed to parse(), so the distance to an --until time is the same on
// every run.
void TestCommandLine::asksTheSessionItself() {
    QFETCH(QString, line);
    QFETCH(Command, command);
    QFETCH(Format, format);
    QFETCH(QString, mode);
    QFETCH(qint64, seconds);
    QFETCH(QStringList, toRun);
    const QDateTime now = QDateTime::fromString(QStringLiteral("2026-12-17T10:00:00"), Qt::ISODate);
    const CommandRequest request = CommandLine::parse(args(line), now);
    QCOMPARE(request.error, QString());
    // A client command is of kind run too, like a plain action; isClient() tells them apart, and
    // the list of actions stays empty.
    QCOMPARE(request.kind, Kind::run);
    QVERIFY(request.isClient());
    QVERIFY(request.actions.isEmpty());
    QCOMPARE(request.client.command, command);
    QCOMPARE(request.client.format, format);
    QCOMPARE(request.client.mode, mode);
    // Folds the two ways to limit a session into one number. Parsing refuses --for together with
    // --until, so the order of the two checks hides nothing, and -1 cannot be mistaken for a
    // duration, as the shortest is one second.
    const qint64 given = request.client.duration ? *request.client.duration
                         : request.client.end    ? now.secsTo(*request.client.end)
                                                 : -1;
    QCOMPARE(given, seconds);
    QCOMPARE(request.client.toRun, toRun);
}

void TestCommandLine::clientMistakesAreNamed_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("error");
    QTest::newRow("two commands") << "--status --stop"
                                  << "Give one of --status, --watch, --start, --stop, --while "
                                     "and --run at a time.";
    QTest::newRow("with an action") << "--toggle --status"
                                    << "--toggle cannot be given with --status.";
    // Options that merely refine a command are refused when that command is absent, and the
    // message names the commands they belong to.
    QTest::newRow("--json alone") << "--json"
                                  << "--json goes with --status or --watch.";
    QTest::newRow("--waybar with --status") << "--status --waybar"
                                            << "--waybar goes with --watch.";
    QTest::newRow("--json and --waybar") << "--watch --json --waybar"
                                         << "Give --json or --waybar, not both.";
    QTest::newRow("--for and --until") << "--start --for 1h --until 12:00"
                                       << "Give --for or --until, not both.";
    QTest::newRow("--for without --start") << "--for 1h"
                                           << "--for goes with --start.";
    QTest::newRow("a duration without units")
        << "--start --for 90"
        << "'90' is no duration of a second to a day, such as 90m, 1h30m, 2h or 45s.";
    // 25h is 90000 seconds, past the limit of 86400. The message is the same as for malformed
    // text, so it states both the range and the form.
    QTest::newRow("more than a day")
        << "--start --for 25h"
        << "'25h' is no duration of a second to a day, such as 90m, 1h30m, 2h or 45s.";
    QTest::newRow("not a time") << "--start --until 25:00"
                                << "'25:00' is no time within the next day, such as 17:30 or "
                                   "2026-12-24T18:00.";
    // A full date is taken literally. A bare time that has passed moves on to tomorrow, but this
    // one lies 16 days back and is refused.
    QTest::newRow("a time long past") << "--start --until 2026-12-01T10:00"
                                      << "'2026-12-01T10:00' is no time within the next day, "
                                         "such as 17:30 or 2026-12-24T18:00.";
    QTest::newRow("an unknown mode")
        << "--start=turbo"
        << "Unknown mode 'turbo' for --start; choose one of: jiggler, keepAwake, displayAwake, "
           "smart.";
    QTest::newRow("run without a command") << "--run"
                                           << "--run needs a command after --, as in: tovani "
                                              "--run -- make -j8";
    QTest::newRow("a process number that is none") << "--while=abc"
                                                   << "'abc' is no process number.";
}

void TestCommandLine::clientMistakesAreNamed() {
    QFETCH(QString, line);
    QFETCH(QString, error);
    const QDateTime now = QDateTime::fromString(QStringLiteral("2026-12-17T10:00:00"), Qt::ISODate);
    const CommandRequest request = CommandLine::parse(args(line), now);
    QCOMPARE(request.error, error);
    QCOMPARE(request.kind, Kind::error);
}

// Accepted values run from 1 to 86400 seconds, both included. The units are h, m and s, each at
// most once and in that order, so 1h1m1s is 3600 + 60 + 1 = 3661.
void TestCommandLine::durations_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("seconds"); // -1: refused
    QTest::newRow("90m") << "90m" << 5400ll;
    QTest::newRow("1h30m") << "1h30m" << 5400ll;
    QTest::newRow("2h") << "2h" << 7200ll;
    QTest::newRow("45s") << "45s" << 45ll;
    QTest::newRow("1h1m1s") << "1h1m1s" << 3661ll;
    QTest::newRow("a whole day") << "24h" << 86400ll;
    // 86401 seconds: the limit applies to the sum, not to each unit by itself.
    QTest::newRow("a second past a day") << "24h1s" << -1ll;
    QTest::newRow("nothing at all") << "0s" << -1ll;
    QTest::newRow("units out of order") << "30m1h" << -1ll;
    QTest::newRow("a unit twice") << "1h1h" << -1ll;
    QTest::newRow("no unit") << "90" << -1ll;
    QTest::newRow("a fraction") << "1.5h" << -1ll;
    QTest::newRow("negative") << "-5m" << -1ll;
    QTest::newRow("empty") << "" << -1ll;
    QTest::newRow("days are no unit") << "1d" << -1ll;
    // Twenty digits do not fit into 64 bits. The number must be refused, not wrapped round to
    // something that might fall within the range.
    QTest::newRow("a number beyond any day") << "99999999999999999999h" << -1ll;
}

void TestCommandLine::durations() {
    QFETCH(QString, text);
    QFETCH(qint64, seconds);
    const auto parsed = SessionTimes::parseDuration(text);
    QCOMPARE(parsed ? *parsed : -1, seconds);
}

// A bare time means its next occurrence after now, today or tomorrow. A date with a time means
// exactly that moment, and it must lie ahead by no more than a day.
void TestCommandLine::ends_data() {
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("end"); // empty: refused
    QTest::newRow("later today") << "2026-12-17T10:00:00"
                                 << "17:30"
                                 << "2026-12-17T17:30:00";
    QTest::newRow("past: tomorrow") << "2026-12-17T18:00:00"
                                    << "17:30"
                                    << "2026-12-18T17:30:00";
    QTest::newRow("past midnight") << "2026-12-17T23:50:00"
                                   << "0:30"
                                   << "2026-12-18T00:30:00";
    // An end equal to now would make a session of no length, so the time moves on by a whole day.
    QTest::newRow("this very minute is tomorrow's") << "2026-12-17T17:30:00"
                                                    << "17:30"
                                                    << "2026-12-18T17:30:00";
    QTest::newRow("an ISO date and time") << "2026-12-17T10:00:00"
                                          << "2026-12-17T20:15"
                                          << "2026-12-17T20:15:00";
    // One second beyond the limit: 86401 seconds after now.
    QTest::newRow("beyond a day") << "2026-12-17T10:00:00"
                                  << "2026-12-18T10:00:01"
                                  << "";
    // With a date there is nothing to move on to, so an hour ago is refused, where a bare 09:00
    // would mean tomorrow.
    QTest::newRow("past") << "2026-12-17T10:00:00"
                          << "2026-12-17T09:00"
                          << "";
    QTest::newRow("no such time") << "2026-12-17T10:00:00"
                                  << "24:00"
                                  << "";
    QTest::newRow("minutes out of range") << "2026-12-17T10:00:00"
                                          << "10:60"
                                          << "";
    QTest::newRow("words") << "2026-12-17T10:00:00"
                           << "tonight"
                           << "";
}

// A refusal becomes an empty string, which equals the empty column. ISO output includes the
// seconds, so expected ends carry :00 even where the input leaves them out. It would also append a
// Z to a UTC time, so an end in UTC fails the comparison.
void TestCommandLine::ends() {
    QFETCH(QString, now);
    QFETCH(QString, text);
    QFETCH(QString, end);
    const auto parsed = SessionTimes::parseEnd(text, QDateTime::fromString(now, Qt::ISODate));
    QCOMPARE(parsed ? parsed->toString(Qt::ISODate) : QString(), end);
}

// Runs on a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
