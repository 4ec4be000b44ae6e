// The arithmetic of the interval field, the interval menu and the custom-length steppers.
#include "controlrules.h"

#include <QTest>

using U = ControlRules::Unit;

// Each function ending in _data fills the table for the test named before the suffix, which runs
// once per row. Units travel through the tables as int and are cast back to the enum for the call.
class TestControlRules : public QObject {
    Q_OBJECT

private slots:
    void intervalChoices_data() {
        QTest::addColumn<qint64>("current");
        QTest::addColumn<QList<qint64>>("choices");
        const QList<qint64> usual{15, 30, 60, 120, 300, 600};
        // A current value already among the usual ones must not be listed twice; the rows below
        // expect any other value at its sorted place, also at either end.
        QTest::newRow("one of them") << qint64(30) << usual;
        QTest::newRow("between") << qint64(45) << QList<qint64>{15, 30, 45, 60, 120, 300, 600};
        QTest::newRow("below all") << qint64(5) << QList<qint64>{5, 15, 30, 60, 120, 300, 600};
        QTest::newRow("above all")
            << qint64(3600) << QList<qint64>{15, 30, 60, 120, 300, 600, 3600};
    }
    void intervalChoices() {
        QFETCH(qint64, current);
        QTEST(ControlRules::intervalChoices(current), "choices");
    }

    void startUnit_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<int>("unit");
        QTest::newRow("30 s") << qint64(30) << int(U::sec);
        QTest::newRow("120 s") << qint64(120) << int(U::min);
        // Only whole minutes start in minutes: 90 leaves a remainder of 30 and stays in seconds.
        QTest::newRow("90 s") << qint64(90) << int(U::sec);
        QTest::newRow("60 s") << qint64(60) << int(U::min);
        // Zero divides evenly by 60 too, yet is expected in seconds.
        QTest::newRow("0 s") << qint64(0) << int(U::sec);
        QTest::newRow("3600 s") << qint64(3600) << int(U::min);
    }
    void startUnit() {
        QFETCH(qint64, seconds);
        QTEST(int(ControlRules::startUnit(seconds)), "unit");
    }

    void unitRangeAndShownValue_data() {
        QTest::addColumn<qint64>("lower");
        QTest::addColumn<qint64>("upper");
        QTest::addColumn<int>("unit");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("to");
        QTest::addColumn<qint64>("shown");
        QTest::newRow("interval in sec") << qint64(5) << qint64(3600) << int(U::sec) << qint64(90)
                                         << qint64(5) << qint64(3600) << qint64(90);
        // In minutes the lower bound of 5 s becomes 1, not 0, and the upper one 3600 / 60 = 60.
        // The shown value is rounded down: 90 s reads as 1 minute, although switching the unit
        // stores 120 s (see switchingToMinutesRounds).
        QTest::newRow("interval in min") << qint64(5) << qint64(3600) << int(U::min) << qint64(90)
                                         << qint64(1) << qint64(60) << qint64(1);
        QTest::newRow("threshold in min") << qint64(10) << qint64(3600) << int(U::min)
                                          << qint64(120) << qint64(1) << qint64(60) << qint64(2);
        // Rounding down alone would show 0 for 30 s; the value is raised to the unit's lower
        // bound.
        QTest::newRow("below a minute in min")
            << qint64(5) << qint64(3600) << int(U::min) << qint64(30) << qint64(1) << qint64(60)
            << qint64(1);
        // The same holds in seconds, where 3 is shown as the lower bound of 10.
        QTest::newRow("below the range in sec")
            << qint64(10) << qint64(3600) << int(U::sec) << qint64(3) << qint64(10) << qint64(3600)
            << qint64(10);
    }
    void unitRangeAndShownValue() {
        QFETCH(qint64, lower);
        QFETCH(qint64, upper);
        QFETCH(int, unit);
        QFETCH(qint64, seconds);
        QTEST(ControlRules::unitLower(lower, U(unit)), "from");
        QTEST(ControlRules::unitUpper(upper, U(unit)), "to");
        QTEST(ControlRules::shownValue(seconds, lower, U(unit)), "shown");
    }

    void writes_data() {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<int>("unit");
        QTest::addColumn<qint64>("lower");
        QTest::addColumn<qint64>("stored");
        // Zero minutes becomes one full minute, not the lower bound of 5 s, so the stored value
        // still reads as a whole minute in the field.
        QTest::newRow("0 minutes") << qint64(0) << int(U::min) << qint64(5) << qint64(60);
        // 100 minutes are 6000 s and are cut to the upper bound of 3600, which the test passes for
        // all rows.
        QTest::newRow("100 minutes") << qint64(100) << int(U::min) << qint64(5) << qint64(3600);
        QTest::newRow("2 seconds") << qint64(2) << int(U::sec) << qint64(5) << qint64(5);
        QTest::newRow("45 seconds") << qint64(45) << int(U::sec) << qint64(5) << qint64(45);
        QTest::newRow("4000 seconds") << qint64(4000) << int(U::sec) << qint64(5) << qint64(3600);
        QTest::newRow("3 minutes") << qint64(3) << int(U::min) << qint64(10) << qint64(180);
        // A negative entry ends at the lower bound like any other value that is too small.
        QTest::newRow("negative") << qint64(-7) << int(U::sec) << qint64(10) << qint64(10);
    }
    void writes() {
        QFETCH(qint64, value);
        QFETCH(int, unit);
        QFETCH(qint64, lower);
        QTEST(ControlRules::secondsFor(value, U(unit), lower, 3600), "stored");
    }

    void switchingToMinutesRounds_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<qint64>("lower");
        QTest::addColumn<qint64>("stored");
        QTest::newRow("90 to 120") << qint64(90) << qint64(5) << qint64(120);
        QTest::newRow("45 to 60") << qint64(45) << qint64(5) << qint64(60);
        // 5 s is nearest to 0 minutes, but the result never drops below one minute.
        QTest::newRow("5 to 60") << qint64(5) << qint64(5) << qint64(60);
        // 149 / 60 is about 2.48 and goes down to 2 minutes; the next row, at exactly 2.5, goes up
        // to 3.
        QTest::newRow("149 to 120") << qint64(149) << qint64(5) << qint64(120);
        QTest::newRow("150 to 180, half away from zero") << qint64(150) << qint64(5) << qint64(180);
        // The nearest minute to 3599 s is the 60th, which is exactly the upper bound and therefore
        // still allowed.
        QTest::newRow("3599 to 3600") << qint64(3599) << qint64(5) << qint64(3600);
    }
    void switchingToMinutesRounds() {
        QFETCH(qint64, seconds);
        QFETCH(qint64, lower);
        QTEST(ControlRules::roundedToMinutes(seconds, lower, 3600), "stored");
    }

    // The value column is the new reading of the hours or minutes part, not an amount to add. The
    // other part is kept, and the total is stored in minutes.
    void customLengthSteppers_data() {
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<QString>("step");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<qint64>("stored");
        QTest::newRow("hours down from 1 h 30") << qint64(90) << "hours" << qint64(0) << qint64(30);
        // A length of 0 h 0 is not allowed: taking the last 5 minutes away leaves the stored value
        // at 5.
        QTest::newRow("minutes down from 0 h 5")
            << qint64(5) << "minutes" << qint64(0) << qint64(5);
        // 1375 is 22 h 55; with 23 hours it becomes 23 * 60 + 55 = 1435, the same largest length
        // the next row reaches from the minutes side.
        QTest::newRow("hours to 23 at 55 min")
            << qint64(1375) << "hours" << qint64(23) << qint64(1435);
        QTest::newRow("minutes to 55 at 23 h")
            << qint64(1380) << "minutes" << qint64(55) << qint64(1435);
        // From 1 h 0, setting the hours to 0 would leave nothing, so the minimum of 5 minutes
        // applies here as well.
        QTest::newRow("hours to 0 at 0 min") << qint64(60) << "hours" << qint64(0) << qint64(5);
        QTest::newRow("minutes up at 2 h") << qint64(120) << "minutes" << qint64(5) << qint64(125);
    }
    void customLengthSteppers() {
        QFETCH(qint64, minutes);
        QFETCH(QString, step);
        QFETCH(qint64, value);
        // Any step name other than "hours" is taken as minutes, so a misspelt row would test the
        // wrong function.
        const qint64 stored = step == QLatin1String("hours")
                                  ? ControlRules::withHours(minutes, value)
                                  : ControlRules::withMinutes(minutes, value);
        QTEST(stored, "stored");
    }

    void customLengthIsShownAsHoursAndMinutes() {
        // 90 minutes split into 90 / 60 = 1 hour and a remainder of 30.
        QCOMPARE(ControlRules::hoursOf(90), 1);
        QCOMPARE(ControlRules::minutesOf(90), 30);
        QCOMPARE(ControlRules::unitNames(), (QStringList{"sec", "min"}));
    }
};

// The rules are plain arithmetic, so the test runs without a GUI application or a display.
QTEST_GUILESS_MAIN(TestControlRules)
#include "tst_controlrules.moc"
