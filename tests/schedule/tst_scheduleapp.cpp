// The weekly schedule in the real program: its wall clock is placed a few seconds before a
// window with faketime and runs 20 times fast. Sessions are seen from outside, on the mock
// desktop services: a notification at each start and stop, a logind inhibitor while one runs.
#include "scheduledprogram.h"
#include "schedulerule.h"
#include "translations.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

class TestScheduleApp : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sessionFollowsWindow_data();
    void sessionFollowsWindow();
};

void TestScheduleApp::initTestCase() {
    if (QStandardPaths::findExecutable(QStringLiteral("faketime")).isEmpty())
        QSKIP("faketime is not installed");
    // The program speaks the language of the catalogue this test reads its texts from.
    Translations::install();
}

void TestScheduleApp::sessionFollowsWindow_data() {
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("fakeStart");
    QTest::addColumn<qint64>("weekday");
    QTest::addColumn<qint64>("startMinutes");
    QTest::addColumn<qint64>("endMinutes");
    QTest::addColumn<QDateTime>("opens");
    QTest::addColumn<QDateTime>("closes");

    const QByteArray berlin("Europe/Berlin");
    const auto at = [zone = QTimeZone(berlin)](const char* local) {
        QDateTime moment = QDateTime::fromString(QLatin1String(local), Qt::ISODate);
        moment.setTimeZone(zone); // the same wall time, read in the zone
        return moment;
    };
    QTest::newRow("Monday morning, 09:00 to 09:01")
        << berlin << at("2026-03-02T08:59:55") << qint64(2) << qint64(540) << qint64(541)
        << at("2026-03-02T09:00:00") << at("2026-03-02T09:01:00");
    QTest::newRow("across the week's end, Saturday 23:59 to 00:01")
        << berlin << at("2026-03-07T23:58:55") << qint64(7) << qint64(1439) << qint64(1)
        << at("2026-03-07T23:59:00") << at("2026-03-08T00:01:00");
    // The clocks skip from 02:00 to 03:00 inside the window: still one session.
    QTest::newRow("across the skipped hour, Sunday 01:59 to 03:01")
        << berlin << at("2026-03-29T01:58:55") << qint64(1) << qint64(119) << qint64(181)
        << at("2026-03-29T01:59:00") << at("2026-03-29T03:01:00");
}

void TestScheduleApp::sessionFollowsWindow() {
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, fakeStart);
    QFETCH(qint64, weekday);
    QFETCH(qint64, startMinutes);
    QFETCH(qint64, endMinutes);
    QFETCH(QDateTime, opens);
    QFETCH(QDateTime, closes);

    QTemporaryDir config;
    QVERIFY(config.isValid());
    {
        ScheduleRule rule = ScheduleRule::make();
        rule.setWeekdays({weekday});
        rule.startMinutes = startMinutes;
        rule.endMinutes = endMinutes;
        QSettings settings(config.filePath(QStringLiteral("tovani/tovani.conf")),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("mode"), QStringLiteral("keepAwake"));
        // Not a first launch: no window opens.
        settings.setValue(QStringLiteral("hasCompletedOnboarding"), true);
        settings.setValue(QStringLiteral("notificationsEnabled"), true);
        settings.setValue(QStringLiteral("scheduleEnabled"), true);
        settings.setValue(QStringLiteral("scheduleRules"), ScheduleRule::encodeList({rule}));
    }

    QVERIFY(ScheduledProgram::runAndCheck(config.path(), zone, {fakeStart, opens, closes}));
}

QTEST_GUILESS_MAIN(TestScheduleApp)
#include "tst_scheduleapp.moc"
