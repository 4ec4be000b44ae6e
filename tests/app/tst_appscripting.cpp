// The real program's session as scripts and status bars see it: the properties of
// app.tovani.Session after each change and the changes it sends (and does not send), and the
// command line's --status, --watch, --start and --stop.
#include "dbusmockfixture.h"
#include "logindesktop.h"
#include "mockqueries.h"
#include "timeformat.h"
#include "tovaniprocess.h"
#include "translations.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {
const QString appId = QStringLiteral("app.tovani.Tovani");
const QString appPath = QStringLiteral("/app/tovani/Tovani");
const QString sessionInterface = QStringLiteral("app.tovani.Session");

// A text of the status line as the program words it, in the language it shows it in.
QString statusText(const char* source) {
    // QCoreApplication::translate returns the source text itself when the installed catalogue has
    // no entry, so expected texts still come out in English then.
    return QCoreApplication::translate("StatusText", source);
}

// The PropertiesChanged signals of app.tovani.Session, as a status bar receives them.
class ChangeSpy : public QObject {
    Q_OBJECT

public:
    // One map per received signal, in order of arrival. Nothing clears the list, so the tests
    // compare its size with the running total of changes since listen().
    QList<QVariantMap> changes;

    void listen(QDBusConnection bus) {
        // Signals sent before this subscription are lost, so call listen() before the change under
        // test. The handle is passed by value, but copies of a QDBusConnection share one
        // connection. Slot signature and signal arguments must match, or Qt does not deliver.
        bus.connect(appId, appPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                    QStringLiteral("PropertiesChanged"), this,
                    SLOT(changed(QString, QVariantMap, QStringList)));
    }

public slots:
    void changed(const QString& interface, const QVariantMap& values, const QStringList&) {
        // PropertiesChanged names the interface in its first argument, and one object path can
        // carry several interfaces. Without this check, changes of another interface would raise
        // the count.
        if (interface == sessionInterface)
            changes.append(values);
    }
};

struct Desktop : LogindDesktop {
    // A bus connection of the test's own, so that calls and signals travel over D-Bus as they
    // would for an outside script. Its initializer needs the session bus, which the base class has
    // constructed by then.
    QDBusConnection bus = session.connect(QStringLiteral("script"));

    QVariantMap properties() {
        QDBusMessage get = QDBusMessage::createMethodCall(
            appId, appPath, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("GetAll"));
        get << sessionInterface;
        const QDBusMessage reply = bus.call(get);
        // The values arrive as a packed QDBusArgument that qdbus_cast unpacks into a map. A reply
        // without arguments gives an empty map, so a later comparison fails with a readable value
        // and first() is not called on an empty list.
        return reply.arguments().isEmpty() ? QVariantMap()
                                           : qdbus_cast<QVariantMap>(reply.arguments().first());
    }

    QDBusMessage call(const QString& method, const QVariantList& arguments = {}) {
        QDBusMessage message =
            QDBusMessage::createMethodCall(appId, appPath, sessionInterface, method);
        // The C++ type of each QVariant decides its D-Bus type, so callers must pass exactly the
        // type they mean to send. The call blocks, and the type of the returned message tells a
        // reply from an error.
        message.setArguments(arguments);
        return bus.call(message);
    }

    // `tovani --status --json`: its exit status and the object it printed.
    std::pair<int, QJsonObject> status() {
        const auto ran =
            tovani->runCapturing({QStringLiteral("--status"), QStringLiteral("--json")});
        // Output that is not a JSON object yields an empty object, so the exit status can still be
        // checked by itself.
        return {ran.status, QJsonDocument::fromJson(ran.out.toUtf8()).object()};
    }
};

double secondsFromNow(const QJsonValue& iso) {
    // Positive for a time still ahead, negative for one past. A null or unreadable value makes an
    // invalid date, for which msecsTo gives 0.
    return double(QDateTime::currentDateTime().msecsTo(
               QDateTime::fromString(iso.toString(), Qt::ISODateWithMs))) /
           1000.0;
}
// Whether `end` lies `seconds` after a moment between `from` and now: the program read its clock
// somewhere in between, however slow the machine (the sanitized build is).
bool endsAfter(const QDateTime& end, const QDateTime& from, double seconds) {
    // With 7200 seconds this is 7,200,000 ms, and one second of tolerance is allowed on both
    // sides. If the program reads its clock 3 s after `from`, the end is `from` + 7203 s: past the
    // lower bound of `from` + 7199 s, and within the upper one, which has moved on with the clock.
    const qint64 ms = qint64(seconds * 1000);
    return end >= from.addMSecs(ms - 1000) &&
           end <= QDateTime::currentDateTime().addMSecs(ms + 1000);
}
bool endsAfter(qulonglong microseconds, const QDateTime& from, double seconds) {
    // The bus gives microseconds since the epoch; the division drops the part below a millisecond,
    // so 1,500,999 becomes 1500.
    return endsAfter(QDateTime::fromMSecsSinceEpoch(qint64(microseconds / 1000)), from, seconds);
}
bool endsAfter(const QJsonValue& iso, const QDateTime& from, double seconds) {
    return endsAfter(QDateTime::fromString(iso.toString(), Qt::ISODateWithMs), from, seconds);
}
} // namespace

class TestAppScripting : public QObject {
    Q_OBJECT

private slots:
    // The program speaks the language of the catalogue this test reads its texts from.
    void initTestCase() { Translations::install(); }

    // Every property after each change of state, and each change sent once.
    void propertiesFollowEachChange() {
        Desktop d;
        QVERIFY(d.start());
        QVERIFY(d.tovani->launch());
        ChangeSpy spy;
        // Listening starts after the launch and before the first command, so changes during
        // start-up are not waited for and the first Start is number 1.
        spy.listen(d.bus);
        QVariantMap p = d.properties();
        // The idle state: an empty Origin and a StartTime of 0 stand for "no session", and Mode
        // still has a value.
        QCOMPARE(p.value("State").toString(), QStringLiteral("inactive"));
        QCOMPARE(p.value("Mode").toString(), QStringLiteral("keepAwake"));
        QCOMPARE(p.value("Origin").toString(), QString());
        QCOMPARE(p.value("StartTime").toULongLong(), 0ull);
        QCOMPARE(p.value("HasCountdown").toBool(), false);

        // Taken before the call, because endsAfter uses it as the earliest moment at which the
        // program can have read its clock.
        const QDateTime started = QDateTime::currentDateTime();
        // The suffix in 7200u matters: it makes the variant an unsigned integer, which goes over
        // the bus as D-Bus type u. The mode asked for differs from the idle one, so the later
        // checks can tell them apart.
        QCOMPARE(d.call("Start", {QStringLiteral("displayAwake"),
                                  QVariantMap{{"duration", QVariant::fromValue(7200u)}}})
                     .type(),
                 QDBusMessage::ReplyMessage);
        // Signals arrive through the event loop, which QTRY_COMPARE keeps running while it waits.
        // The expected totals go from 1 to 4 for Start, Pause, Resume and Stop.
        QTRY_COMPARE(spy.changes.size(), 1);
        p = d.properties();
        // The new state is checked twice: as carried by the signal itself, and as GetAll reports
        // it afterwards.
        QCOMPARE(spy.changes.first().value("State").toString(), QStringLiteral("active"));
        QCOMPARE(p.value("State").toString(), QStringLiteral("active"));
        QCOMPARE(p.value("Mode").toString(), QStringLiteral("displayAwake"));
        QCOMPARE(p.value("Origin").toString(), QStringLiteral("user"));
        QCOMPARE(p.value("PauseReason").toString(), QString());
        QVERIFY(endsAfter(p.value("StartTime").toULongLong(), started, 0));
        QVERIFY(endsAfter(p.value("EndTime").toULongLong(), started, 7200));
        QCOMPARE(p.value("Length").toDouble(), 7200.0);
        QCOMPARE(p.value("HasCountdown").toBool(), true);

        QCOMPARE(d.call("Pause").type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE(spy.changes.size(), 2);
        p = d.properties();
        QCOMPARE(p.value("State").toString(), QStringLiteral("paused"));
        QCOMPARE(p.value("PauseReason").toString(), QStringLiteral("user"));
        // A paused session has no fixed end, so EndTime is 0 and Remaining holds what is left.
        // Pausing after 0.4 s would leave 7199.6, a difference of 0.4 and within the limit of 2.
        QCOMPARE(p.value("EndTime").toULongLong(), 0ull);
        QVERIFY(qAbs(p.value("Remaining").toDouble() - 7200) < 2);
        QCOMPARE(d.call("Resume").type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE(spy.changes.size(), 3);
        QCOMPARE(d.properties().value("State").toString(), QStringLiteral("active"));

        QCOMPARE(d.call("Stop").type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE(spy.changes.size(), 4);
        p = d.properties();
        QCOMPARE(p.value("State").toString(), QStringLiteral("inactive"));
        QCOMPARE(p.value("Origin").toString(), QString());
        QCOMPARE(p.value("StartTime").toULongLong(), 0ull);
        QCOMPARE(p.value("EndTime").toULongLong(), 0ull);
        // Without a session the mode is the one the next session takes.
        QCOMPARE(p.value("Mode").toString(), QStringLiteral("keepAwake"));

        // Held while a process runs.
        QProcess sleeper;
        // Long enough to outlast the test, so the session ends because of the kill below and not
        // because the sleep ran out.
        sleeper.start(QStringLiteral("sleep"), {QStringLiteral("300")});
        QVERIFY(sleeper.waitForStarted());
        QCOMPARE(d.tovani->run({QStringLiteral("--while"), QString::number(sleeper.processId())}),
                 0);
        QTRY_COMPARE(d.properties().value("State").toString(), QStringLiteral("active"));
        p = d.properties();
        QCOMPARE(p.value("Origin").toString(), QStringLiteral("automatic"));
        // The expected text is built from two nested translations: the command line is put in
        // quotation marks first, then placed in the sentence. In English this gives: while “sleep
        // 300” runs.
        QCOMPARE(p.value("HeldBy").toStringList(),
                 QStringList{QCoreApplication::translate("SessionHolders", "while %1 runs")
                                 .arg(QCoreApplication::translate("SessionInterface", "“%1”")
                                          .arg(QStringLiteral("sleep 300")))});
        QCOMPARE(p.value("HasCountdown").toBool(), false);
        sleeper.kill();
        // Waiting lets QProcess collect the dead child; until then its process id would still
        // exist.
        sleeper.waitForFinished();
        QTRY_COMPARE(d.properties().value("State").toString(), QStringLiteral("inactive"));
        QVERIFY(d.tovani->quit());
    }

    void aSessionAtLaunchIsTheLaunchs() {
        Desktop d;
        // The setting is handed over before launch(), since it concerns what the program does as
        // it starts.
        QVERIFY(d.start({{QStringLiteral("activateOnLaunch"), true}}));
        QVERIFY(d.tovani->launch());
        QTRY_COMPARE(d.properties().value("Origin").toString(), QStringLiteral("launch"));
        QVERIFY(d.tovani->quit());
    }

    // The end time is fixed while a session runs: nothing is sent while it runs on unchanged,
    // also while a window shows its seconds.
    void nothingIsSentWhileASessionRunsUnchanged() {
        Desktop d;
        QVERIFY(d.start());
        QVERIFY(d.tovani->launch());
        QVERIFY(d.tovani->action(QStringLiteral("show-main")));
        ChangeSpy spy;
        spy.listen(d.bus);
        QCOMPARE(d.tovani->run(
                     {QStringLiteral("--start"), QStringLiteral("--for"), QStringLiteral("1h")}),
                 0);
        QTRY_COMPARE(spy.changes.size(), 1);
        // qWait keeps the event loop running, so a signal sent in these five seconds would reach
        // the spy. A plain sleep would leave it undelivered and the count would prove nothing.
        QTest::qWait(5000);
        QCOMPARE(spy.changes.size(), 1);
        QVERIFY(d.tovani->quit());
    }

    // `--status --json` in every state, with its exit status.
    void statusForEachState() {
        Desktop d;
        QVERIFY(d.start());
        auto [code, json] = d.status();
        // The exit status separates three cases: 1 when the program is not running, 3 when it runs
        // without a session, and 0 for a session, active or paused.
        QCOMPARE(code, 1);
        QCOMPARE(json.value("state").toString(), QStringLiteral("stopped"));

        QVERIFY(d.tovani->launch());
        std::tie(code, json) = d.status();
        QCOMPARE(code, 3);
        QCOMPARE(json.value("state").toString(), QStringLiteral("inactive"));
        // isNull() is false for a missing key, so endTime must be present in the object with the
        // value null.
        QVERIFY(json.value("endTime").isNull());

        const QDateTime started = QDateTime::currentDateTime();
        QCOMPARE(d.tovani->run({QStringLiteral("--start"), QStringLiteral("keepAwake"),
                                QStringLiteral("--for"), QStringLiteral("2h")}),
                 0);
        // Each attempt runs the status command anew. The session is polled for because it may
        // become active only after --start has returned.
        QTRY_COMPARE(d.status().second.value("state").toString(), QStringLiteral("active"));
        std::tie(code, json) = d.status();
        QCOMPARE(code, 0);
        QCOMPARE(json.value("mode").toString(), QStringLiteral("keepAwake"));
        QCOMPARE(json.value("origin").toString(), QStringLiteral("user"));
        QVERIFY2(endsAfter(json.value("endTime"), started, 7200),
                 qPrintable(json.value("endTime").toString()));
        // The clock in the text is checked against remainingSeconds from the same output. Two
        // separate runs could fall on different seconds and disagree.
        QCOMPARE(json.value("text").toString(),
                 statusText("%1: %2, %3 left")
                     .arg(QCoreApplication::translate("SessionStatus", "Active"),
                          QCoreApplication::translate("OperatingMode", "Keep Awake"),
                          TimeFormat::clock(json.value("remainingSeconds").toDouble())));

        QVERIFY(d.tovani->action(QStringLiteral("toggle-pause")));
        QTRY_COMPARE(d.status().second.value("state").toString(), QStringLiteral("paused"));
        std::tie(code, json) = d.status();
        QCOMPARE(code, 0);
        QCOMPARE(json.value("pauseReason").toString(), QStringLiteral("user"));
        QVERIFY(json.value("endTime").isNull());
        QVERIFY(qAbs(json.value("remainingSeconds").toDouble() - 7200) <= 2);

        QCOMPARE(d.tovani->run({QStringLiteral("--stop")}), 0);
        QTRY_COMPARE(d.status().first, 3);
        QVERIFY(d.tovani->quit());
    }

    // Until a time of day: the end is that time.
    void startUntilATime() {
        Desktop d;
        QVERIFY(d.start());
        const QDateTime at = QDateTime::currentDateTime().addSecs(45 * 60);
        // Started by the command itself.
        QCOMPARE(d.tovani->run({QStringLiteral("--start"), QStringLiteral("--until"),
                                at.toString(QStringLiteral("HH:mm"))}),
                 0);
        QTRY_COMPARE_WITH_TIMEOUT(d.status().second.value("state").toString(),
                                  QStringLiteral("active"), 10000);
        const QJsonObject json = d.status().second;
        // The command receives hours and minutes only. If `at` is 15:05:35, it is told 15:05, and
        // the expected end is 15:05:00. Keeping the date of `at` makes this right when the 45
        // minutes cross midnight.
        const QDateTime minute(at.date(), QTime(at.time().hour(), at.time().minute()));
        const double expected = double(QDateTime::currentDateTime().msecsTo(minute)) / 1000.0;
        // Both sides are distances from the current time, taken one right after the other, so the
        // time spent starting the program largely cancels out.
        QVERIFY2(qAbs(secondsFromNow(json.value("endTime")) - expected) <= 2,
                 qPrintable(json.value("endTime").toString()));
        QCOMPARE(d.tovani->run({QStringLiteral("--quit")}), 0);
    }

    void badLengthsAndTimesAreRefused_data() {
        // The column type must be the one QFETCH names in the test function, or the fetch fails.
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no unit") << QStringList{"--start", "--for", "90"};
        QTest::newRow("beyond a day") << QStringList{"--start", "--for", "25h"};
        QTest::newRow("zero") << QStringList{"--start", "--for", "0m"};
        QTest::newRow("no such time") << QStringList{"--start", "--until", "25:61"};
        QTest::newRow("a week ahead") << QStringList{"--start", "--until", "2099-01-01T00:00"};
        QTest::newRow("both") << QStringList{"--start", "--for", "1h", "--until", "12:00"};
        QTest::newRow("an unknown mode") << QStringList{"--start", "--mode", "fast"};
    }
    // With status 2, a message, and nothing started.
    void badLengthsAndTimesAreRefused() {
        QFETCH(QStringList, arguments);
        Desktop d;
        QVERIFY(d.start());
        const auto ran = d.tovani->runCapturing(arguments);
        QCOMPARE(ran.status, 2);
        QVERIFY(ran.err.startsWith(QStringLiteral("tovani: ")));
        // The program was not launched here, so status 1 shows that the refused command left no
        // running instance behind.
        QCOMPARE(d.status().first, 1);
    }

    // --watch --waybar prints a line at once, and one as soon as a session starts or stops.
    void watchFollowsEachChange() {
        Desktop d;
        QVERIFY(d.start());
        QVERIFY(d.tovani->launch());
        auto watch = d.tovani->command({QStringLiteral("--watch"), QStringLiteral("--waybar")});
        watch->start();
        // This first line must come without any change of state, since nothing has been toggled
        // yet.
        QVERIFY(watch->waitForReadyRead(10000));
        QJsonObject line = QJsonDocument::fromJson(watch->readLine()).object();
        QCOMPARE(line.value("class").toString(), QStringLiteral("inactive"));

        QElapsedTimer took;
        took.start();
        QVERIFY(d.tovani->action(QStringLiteral("toggle")));
        QVERIFY(watch->waitForReadyRead(5000));
        // The delay is logged for information; the limit that is enforced is the timeout of the
        // wait above.
        qInfo("a line %lld ms after the toggle", took.elapsed());
        line = QJsonDocument::fromJson(watch->readLine()).object();
        QCOMPARE(line.value("class").toString(), QStringLiteral("active"));
        // A session started by the toggle has no end here, so the bar shows the infinity sign in
        // place of a time.
        QCOMPARE(line.value("text").toString(), QStringLiteral("∞"));
        QVERIFY(d.tovani->action(QStringLiteral("toggle")));
        QVERIFY(watch->waitForReadyRead(5000));
        line = QJsonDocument::fromJson(watch->readLine()).object();
        QCOMPARE(line.value("class").toString(), QStringLiteral("inactive"));

        // Tovani quits: the bar says so, and the watch goes on for the next one.
        QVERIFY(d.tovani->quit());
        QVERIFY(watch->waitForReadyRead(5000));
        line = QJsonDocument::fromJson(watch->readLine()).object();
        QCOMPARE(line.value("tooltip").toString(),
                 statusText("Tovani: %1").arg(statusText("Tovani is not running")));
        // Checked before terminate(), which would end the process anyway and hide a watch that had
        // stopped by itself.
        QCOMPARE(watch->state(), QProcess::Running);
        watch->terminate();
        QVERIFY(watch->waitForFinished(5000));
    }
};

// Creates a QCoreApplication, which gives the test the event loop its D-Bus signals and processes
// need without requiring a display of its own.
QTEST_GUILESS_MAIN(TestAppScripting)
#include "tst_appscripting.moc"
