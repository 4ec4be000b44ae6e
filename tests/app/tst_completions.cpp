// The shell completions as the shells read them: bash completes options, their values, process
// numbers and the command after --run's "--"; zsh and fish read theirs without complaint.
#include <QProcess>
#include <QTest>

namespace {
const QString folder = QStringLiteral(TOVANI_COMPLETIONS_DIR);

// What bash's completion of the command line `line` offers, as the shell splits it (at "="
// too).
QStringList bashOffers(const QString& line) {
    // sed sets each "=" apart, as bash's own splitting does: "tovani --settings=sch" becomes the
    // four words tovani, --settings, = and sch, with COMP_CWORD at 3. Splitting drops a trailing
    // blank, so a line ending in a space or "=" gets an empty last word added; otherwise the word
    // before it would be the one completed.
    const QString driver = QStringLiteral(
        "source \"$1\"; line=\"$2\"; COMP_LINE=$line; COMP_POINT=${#line}; "
        "COMP_WORDS=($(printf '%s' \"$line\" | sed 's/=/ = /g')); "
        "[[ $line == *' ' || $line == *= ]] && COMP_WORDS+=(''); "
        "COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _tovani; printf '%s\\n' \"${COMPREPLY[@]}\"");
    QProcess bash;
    // The argument after the script becomes $0, so the completion file is $1 and the command line
    // $2. Passed as arguments, neither needs quoting inside the script.
    bash.start(QStringLiteral("bash"), {QStringLiteral("-c"), driver, QStringLiteral("bash"),
                                        folder + QStringLiteral("/tovani.bash"), line});
    bash.waitForFinished(10000);
    // With an empty COMPREPLY, printf still prints one newline. Skipping empty parts turns that
    // into the empty list a row without offers expects.
    return QString::fromUtf8(bash.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
} // namespace

class TestCompletions : public QObject {
    Q_OBJECT

private slots:
    void bashCompletes_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("options") << "tovani --st" << QStringList{"--status", "--start", "--stop"};
        QTest::newRow("a tab after =") << "tovani --settings=sch" << QStringList{"schedule"};
        QTest::newRow("a mode after a space")
            << "tovani --start dis" << QStringList{"displayAwake"};
        QTest::newRow("a mode after =") << "tovani --mode=sm" << QStringList{"smart"};
        QTest::newRow("no such command") << "tovani --run -- xyzzyq" << QStringList{};
        QTest::newRow("its arguments are files")
            << "tovani --run -- ls /proc/sel" << QStringList{"/proc/self"};
    }
    void bashCompletes() {
        QFETCH(QString, line);
        QFETCH(QStringList, offered);
        QStringList got = bashOffers(line);
        // Both lists are sorted, so the order in which bash lists its offers does not count.
        got.sort();
        offered.sort();
        QCOMPARE(got, offered);
    }

    void bashOffersOwnProcesses() {
        // The trailing space asks for a process number with nothing typed yet. The test's own
        // process is one that surely runs, under the same user.
        const QStringList got = bashOffers(QStringLiteral("tovani --while "));
        QVERIFY(got.contains(QString::number(QCoreApplication::applicationPid())));
    }

    void bashOffersCommands() {
        // Only membership is checked: other commands on the machine may begin with "bas" too, such
        // as basename.
        QVERIFY(bashOffers(QStringLiteral("tovani --run -- bas")).contains(QStringLiteral("bash")));
    }

    void zshAndFishReadTheirs_data() {
        QTest::addColumn<QString>("shell");
        QTest::addColumn<QString>("file");
        QTest::newRow("zsh") << "zsh"
                             << "_tovani";
        QTest::newRow("fish") << "fish"
                              << "tovani.fish";
    }
    void zshAndFishReadTheirs() {
        QFETCH(QString, shell);
        QFETCH(QString, file);
        QProcess check;
        check.setProcessChannelMode(QProcess::MergedChannels);
        // With -n the shell parses the file without running it, so a syntax error shows in the
        // exit code. The merged channels put the shell's complaint into the failure message.
        check.start(shell, {QStringLiteral("-n"), folder + QLatin1Char('/') + file});
        QVERIFY2(check.waitForFinished(10000), qPrintable(shell + QStringLiteral(" is missing")));
        QVERIFY2(check.exitCode() == 0, check.readAll().constData());
    }
};

QTEST_GUILESS_MAIN(TestCompletions)
#include "tst_completions.moc"
