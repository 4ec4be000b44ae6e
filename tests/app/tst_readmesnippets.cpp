// The README's snippets for status bars, run as the bars run them: every command they name,
// against the real program.
#include "dbusmockfixture.h"
#include "tovaniprocess.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

namespace {
// The commands of the README's section on status bars: Waybar's "exec" and "on-click…",
// Polybar's "exec" and "click-…", i3blocks' "command".
QStringList snippetCommands() {
    QFile readme(QStringLiteral(TOVANI_README));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype start = text.indexOf(QStringLiteral("\n## Status bars and scripts"));
    const qsizetype end = text.indexOf(QStringLiteral("\n## "), start + 1);
    const QString section = text.mid(start, end - start);
    static const QRegularExpression waybar(
        QStringLiteral("\"(?:exec|on-click[-a-z]*)\":\\s*\"([^\"]+)\""));
    static const QRegularExpression ini(
        QStringLiteral("^(?:exec|click-[a-z]+|command)\\s*=\\s*(.+)$"),
        QRegularExpression::MultilineOption);
    QStringList commands;
    for (const auto* pattern : {&waybar, &ini}) {
        for (auto it = pattern->globalMatch(section); it.hasNext();)
            commands << it.next().captured(1).trimmed();
    }
    return commands;
}
} // namespace

class TestReadmeSnippets : public QObject {
    Q_OBJECT

private slots:
    void everyCommandRuns() {
        const QStringList commands = snippetCommands();
        // Waybar's exec and two clicks, Polybar's exec and click, i3blocks' command.
        QCOMPARE(commands.size(), 6);
        PrivateBus bus;
        QVERIFY(bus.startTrayHost());
        TovaniProcess tovani(bus.address(), QStringLiteral("offscreen"));
        tovani.setSettings({{QStringLiteral("hasCompletedOnboarding"), true},
                            {QStringLiteral("mode"), QStringLiteral("keepAwake")}});
        QVERIFY(tovani.launch());
        QProcessEnvironment env = tovani.environment();
        // "tovani" as the bars find it: on the search path.
        env.insert(QStringLiteral("PATH"), QFileInfo(tovani.program()).absolutePath() +
                                               QLatin1Char(':') +
                                               env.value(QStringLiteral("PATH")));
        for (const QString& command : commands) {
            QProcess shell;
            shell.setProcessEnvironment(env);
            shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), command});
            if (command.contains(QStringLiteral("--watch"))) {
                // It runs on; its first line comes at once.
                QVERIFY2(shell.waitForReadyRead(10000), qPrintable(command));
                const QByteArray line = shell.readLine().trimmed();
                QVERIFY2(!line.isEmpty(), qPrintable(command));
                if (command.contains(QStringLiteral("--waybar")))
                    QVERIFY2(QJsonDocument::fromJson(line).isObject(), line.constData());
                QCOMPARE(shell.state(), QProcess::Running);
                shell.kill();
                shell.waitForFinished();
            } else {
                QVERIFY2(shell.waitForFinished(15000), qPrintable(command));
                QVERIFY2(shell.exitCode() == 0,
                         qPrintable(command + QLatin1Char(' ') +
                                    QString::fromUtf8(shell.readAllStandardError())));
            }
        }
        QVERIFY(tovani.quit());
    }
};

QTEST_GUILESS_MAIN(TestReadmeSnippets)
#include "tst_readmesnippets.moc"
