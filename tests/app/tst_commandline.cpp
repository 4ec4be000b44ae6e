// The command line: what each form asks for, its mistakes, and what is printed for them.
#include "appidentity.h"
#include "commandline.h"
#include "commandoption.h"
#include "jsonbundleinfo.h"

#include <QJsonObject>
#include <QTest>
#include <cstdio>

namespace {
using Action = CommandRequest::Action;
using Kind = CommandRequest::Kind;

QStringList args(const QString& line) {
    return QStringList{QStringLiteral("tovani")} + line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// What was written to a stream.
struct Captured {
    std::FILE* file = std::tmpfile();
    ~Captured() { std::fclose(file); }
    QString text() const {
        std::fflush(file);
        std::rewind(file);
        QByteArray bytes;
        char buffer[4096];
        while (const size_t n = std::fread(buffer, 1, sizeof buffer, file))
            bytes.append(buffer, qsizetype(n));
        return QString::fromLocal8Bit(bytes);
    }
};
} // namespace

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
};

void TestCommandLine::asksForActions_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<Action>>("actions");
    QTest::addColumn<bool>("startsTovani");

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
    QTest::newRow("one dash") << "-settings=about" << QList<Action>{settingsOn("about")} << true;
    QTest::newRow("in the order given")
        << "--settings --toggle --settings=power"
        << QList<Action>{settings, toggle, settingsOn("power")} << true;
    QTest::newRow("quit alone starts nothing") << "--quit" << QList<Action>{quit} << false;
    QTest::newRow("quit twice starts nothing")
        << "--quit --quit" << QList<Action>{quit, quit} << false;
    QTest::newRow("quit with more") << "--toggle --quit" << QList<Action>{toggle, quit} << true;
    QTest::newRow("Qt's options are left to Qt")
        << "-platform offscreen --toggle -reverse --display=:3" << QList<Action>{toggle} << true;
    QTest::newRow("restarted by the session manager")
        << "-session 10d2f5e7a8" << QList<Action>{} << true;
}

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
    QTest::newRow("unknown option beside help") << "--help --bogus"
                                                << "Unknown option 'bogus'.";
    QTest::newRow("no bundles of letters") << "-hv"
                                           << "Unknown option 'hv'.";
    QTest::newRow("unknown tab")
        << "--settings=nonsense"
        << "Unknown value 'nonsense' for --settings; choose one of: general, power, shortcut, "
           "schedule, permissions, about.";
    QTest::newRow("tab names are exact")
        << "--settings=Schedule"
        << "Unknown value 'Schedule' for --settings; choose one of: general, power, shortcut, "
           "schedule, permissions, about.";
    QTest::newRow("a tab is given with =") << "--settings schedule"
                                           << "Unexpected argument 'schedule'.";
    QTest::newRow("a file") << "notes.txt"
                            << "Unexpected argument 'notes.txt'.";
    QTest::newRow("a value where none is taken") << "--toggle=now"
                                                 << "Unexpected value after '--toggle'.";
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
    QTest::newRow("help") << "--help" << 0 << CommandLine::helpText() << "";
}

void TestCommandLine::answersWhatNeedsNoRunningTovani() {
    QFETCH(QString, line);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const JsonBundleInfo bundle(QJsonObject{{AppIdentity::shortVersionKey, QStringLiteral("2.1")},
                                            {AppIdentity::buildKey, QStringLiteral("57")}});
    Captured stdOut, stdErr;
    const auto answer = CommandLine::answer(CommandLine::parse(args(line)), AppIdentity(bundle),
                                            stdOut.file, stdErr.file);
    QCOMPARE(answer, std::optional<int>(status));
    QCOMPARE(stdOut.text(), out);
    QCOMPARE(stdErr.text(), err);
}

void TestCommandLine::helpListsEveryOwnOptionWithinTheWidth() {
    const QString help = CommandLine::helpText();
    QVERIFY(help.startsWith(QStringLiteral("Usage: tovani [OPTION]...\n")));
    for (const QString& line : help.split(QLatin1Char('\n')))
        QVERIFY2(line.size() <= 79, qPrintable(line));
    for (const CommandOption& option : CommandOptions::all()) {
        const QString name = QStringLiteral("--") + option.longName();
        QCOMPARE(help.contains(name), option.kind != CommandOption::Kind::toolkit);
    }
    QVERIFY(help.contains(QStringLiteral("  --settings[=TAB]    Open the settings window")));
    QVERIFY(help.contains(QStringLiteral("  -h, --help")));
    const JsonBundleInfo empty(QJsonObject{});
    QVERIFY(CommandLine::answer(CommandLine::parse(args(QStringLiteral("--toggle"))),
                                AppIdentity(empty)) == std::nullopt);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
