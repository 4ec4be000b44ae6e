/*
 * Checks how TimeFormat turns a number of seconds into text, once as words and once as a clock
 * reading. Qt Test runs each _data function first and feeds its rows one by one to the slot of the
 * same name, which compares a single call with the expected text.
 */
#include "timeformat.h"

#include <QTest>
#include <limits>

class TestTimeFormat : public QObject {
    Q_OBJECT

private slots:
    void duration_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        // Seconds go to the nearest whole one, so 59.5 becomes 60 and reads 1 min. From an hour on
        // the seconds are dropped, and hours never turn into days.
        const std::pair<double, const char*> rows[] = {
            {0, "0 sec"},
            {59.4, "59 sec"},
            {59.5, "1 min"},
            {-3, "0 sec"},
            {-0.5, "0 sec"},
            {60, "1 min"},
            {61, "1 min 1 sec"},
            {3599, "59 min 59 sec"},
            {3600, "1 hr"},
            {3661, "1 hr 1 min"},
            {5400, "1 hr 30 min"},
            {7230, "2 hr"},
            {28800, "8 hr"},
            {90000, "25 hr"},
            {std::numeric_limits<double>::quiet_NaN(), "0 sec"},
            {std::numeric_limits<double>::infinity(), "0 sec"},
        };
        for (const auto& [seconds, text] : rows)
            QTest::addRow("%g", seconds) << seconds << QString::fromUtf8(text);
    }
    void duration() {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(TimeFormat::duration(seconds), text);
    }

    void clock_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        // Here fractions round up: 0.2 already reads 0:01, and 3599.5 carries through to 1:00:00.
        const std::pair<double, const char*> rows[] = {
            {0, "0:00"},         {0.2, "0:01"},
            {59.01, "1:00"},     {61, "1:01"},
            {3599.5, "1:00:00"}, {3661, "1:01:01"},
            {-5, "0:00"},        {360000, "100:00:00"},
            {600, "10:00"},      {std::numeric_limits<double>::quiet_NaN(), "0:00"},
        };
        for (const auto& [seconds, text] : rows)
            QTest::addRow("%g", seconds) << seconds << QString::fromUtf8(text);
    }
    void clock() {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(TimeFormat::clock(seconds), text);
    }
};

QTEST_GUILESS_MAIN(TestTimeFormat)
#include "tst_timeformat.moc"
