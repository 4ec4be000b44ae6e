// The time-of-day field's arithmetic: the locale's clock and the editing of one part.
#include "timefieldrules.h"

#include <QTest>

using P = TimeFieldRules::Part;

namespace {
// "9|:|00| |PM": the texts of the parts in order.
QString joined(const QVariantList& parts) {
    // A map without a "text" entry adds an empty string, so it still shows as an empty place
    // between two bars.
    QStringList texts;
    for (const QVariant& p : parts)
        texts << p.toMap().value(QStringLiteral("text")).toString();
    return texts.join(QLatin1Char('|'));
}
// The "part" number of each entry, in display order. An entry without that key would read as 0,
// not as the -1 that the rows expect for separators.
QList<int> kinds(const QVariantList& parts) {
    QList<int> list;
    for (const QVariant& p : parts)
        list << p.toMap().value(QStringLiteral("part")).toInt();
    return list;
}
} // namespace

// Each test slot runs once per row of its _data slot, and QTEST compares with the column it names.
// Times are minutes since midnight, so 540 is 9:00 and 1260 is 21:00.
class TestTimeFieldRules : public QObject {
    Q_OBJECT

private slots:
    void partsFollowTheLocalesClock_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("parts");
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<bool>("twelve");
        // The -1 stands for literal text between two editable parts, be it a colon, a dot or a
        // space.
        const QList<int> hm{P::hour, -1, P::minute};
        const QList<int> hmp{P::hour, -1, P::minute, -1, P::dayPeriod};
        QTest::newRow("German, morning") << "de_DE" << 540 << "09|:|00" << hm << false;
        QTest::newRow("German, evening") << "de_DE" << 1320 << "22|:|00" << hm << false;
        // Hours 0 and 12 both show as 12 on a twelve-hour clock, so only the day period tells 0
        // from 720.
        QTest::newRow("American, midnight") << "en_US" << 0 << "12|:|00| |AM" << hmp << true;
        QTest::newRow("American, noon") << "en_US" << 720 << "12|:|00| |PM" << hmp << true;
        QTest::newRow("American, evening") << "en_US" << 1325 << "10|:|05| |PM" << hmp << true;
        // 545 is 9 * 60 + 5: the hour has no leading zero here, while the minute keeps its two
        // digits.
        QTest::newRow("Finnish: a dot between") << "fi_FI" << 545 << "9|.|05" << hm << false;
        // 900 is 15:00, shown as 3. The order of the parts has to come from the locale, since here
        // the hour is the third entry.
        QTest::newRow("Korean: the day period first")
            << "ko_KR" << 900 << "오후| |3|:|00"
            << QList<int>{P::dayPeriod, -1, P::hour, -1, P::minute} << true;
    }
    void partsFollowTheLocalesClock() {
        QFETCH(QString, locale);
        QFETCH(int, minutes);
        const QVariantList parts = TimeFieldRules::parts(minutes, locale);
        QTEST(joined(parts), "parts");
        QTEST(kinds(parts), "kinds");
        QTEST(TimeFieldRules::usesTwelveHours(locale), "twelve");
    }

    void steps_data() {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("result");
        QTest::newRow("hour up") << 540 << int(P::hour) << 1 << 600;
        // 1410 + 60 = 1470, and less the 1440 minutes of a day that leaves 30.
        QTest::newRow("hour up past midnight") << 23 * 60 + 30 << int(P::hour) << 1 << 30;
        // 15 - 60 = -45, which wraps to 1395, or 23:15.
        QTest::newRow("hour down past midnight") << 15 << int(P::hour) << -1 << 23 * 60 + 15;
        QTest::newRow("minute up") << 540 << int(P::minute) << 1 << 541;
        // 9:59 goes to 9:00: the minute wraps without carrying, so the result is 540 and not 600.
        QTest::newRow("minute up stays in its hour") << 599 << int(P::minute) << 1 << 540;
        QTest::newRow("minute down stays in its hour") << 540 << int(P::minute) << -1 << 599;
        // The other half of the day is 720 minutes away: 540 + 720 = 1260.
        QTest::newRow("to the afternoon") << 540 << int(P::dayPeriod) << 1 << 1260;
        QTest::newRow("back to the morning") << 1260 << int(P::dayPeriod) << -1 << 540;
        // With two halves both directions lead to the other one, so +1 from 1260 gives 540 just as
        // -1 does.
        QTest::newRow("either way round") << 1260 << int(P::dayPeriod) << 1 << 540;
    }
    void steps() {
        QFETCH(int, minutes);
        QFETCH(int, part);
        QFETCH(int, delta);
        QTEST(TimeFieldRules::stepped(minutes, P(part), delta), "result");
    }

    // The digits replace one part and the rest of the time stays. A result of -1 means that the
    // input is no value for that part.
    void typing_data() {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("part");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<bool>("twelve");
        QTest::addColumn<int>("result");
        QTest::newRow("24 h: 22") << 540 << int(P::hour) << "22" << false << 1320;
        // Only the hour is replaced: 9:05 becomes 0:05, which is 5.
        QTest::newRow("24 h: 0") << 545 << int(P::hour) << "0" << false << 5;
        QTest::newRow("24 h: 24 is none") << 540 << int(P::hour) << "24" << false << -1;
        // The typed hour stays in the half of the day the time was in: 21:00 with 10 becomes
        // 22:00, or 1320.
        QTest::newRow("12 h: 10 in the evening keeps PM")
            << 1260 << int(P::hour) << "10" << true << 1320;
        // 12 counts as hour 0 of its half: 0 in the morning and 0 + 720 in the afternoon.
        QTest::newRow("12 h: 12 in the morning is midnight")
            << 540 << int(P::hour) << "12" << true << 0;
        QTest::newRow("12 h: 12 in the afternoon is noon")
            << 1260 << int(P::hour) << "12" << true << 720;
        QTest::newRow("12 h: 0 is none") << 540 << int(P::hour) << "0" << true << -1;
        QTest::newRow("12 h: 13 is none") << 540 << int(P::hour) << "13" << true << -1;
        QTest::newRow("minute 7") << 540 << int(P::minute) << "7" << false << 547;
        QTest::newRow("minute 59") << 540 << int(P::minute) << "59" << false << 599;
        QTest::newRow("minute 60 is none") << 540 << int(P::minute) << "60" << false << -1;
        // Read as a number this would be a valid 5, so the length has to be checked as well.
        QTest::newRow("three digits are none") << 540 << int(P::minute) << "005" << false << -1;
        QTest::newRow("no digits") << 540 << int(P::minute) << "x" << false << -1;
    }
    void typing() {
        QFETCH(int, minutes);
        QFETCH(int, part);
        QFETCH(QString, digits);
        QFETCH(bool, twelve);
        QTEST(TimeFieldRules::typed(minutes, P(part), digits, twelve), "result");
    }

    // Either case of the letter is taken. The letter of the current half leaves the time alone,
    // and an unknown one gives -1.
    void dayPeriodByLetter_data() {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<int>("result");
        QTest::newRow("p") << 540 << "p" << 1260;
        QTest::newRow("A") << 1260 << "A" << 540;
        QTest::newRow("a in the morning") << 540 << "a" << 540;
        QTest::newRow("x") << 540 << "x" << -1;
    }
    void dayPeriodByLetter() {
        QFETCH(int, minutes);
        QFETCH(QString, letter);
        QTEST(TimeFieldRules::typedDayPeriod(minutes, letter, QStringLiteral("en_US")), "result");
    }

    void textIsTheLocalesShortTime() {
        QCOMPARE(TimeFieldRules::text(1320, QStringLiteral("de_DE")), QStringLiteral("22:00"));
        // Locale data differ in the space before PM, a plain one or the narrow no-break U+202F, so
        // both are removed before comparing.
        QCOMPARE(TimeFieldRules::text(1320, QStringLiteral("en_US"))
                     .remove(QChar(0x202f))
                     .remove(QLatin1Char(' ')),
                 QStringLiteral("10:00PM"));
    }
};

// No application object is needed, as the rules are static calls that get their locale as an
// argument.
QTEST_APPLESS_MAIN(TestTimeFieldRules)
#include "tst_timefieldrules.moc"
