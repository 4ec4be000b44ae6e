/*
 * Pins down the stored and displayed forms of the settings value types: key combos and schedule
 * rules as JSON, session presets as durations and titles, and enum values as raw text. The JSON
 * tests separate two outcomes. Input of the wrong shape fails as a whole and gives an empty
 * optional, while schedule rules of the right shape with odd numbers are repaired and each repair
 * is noted. Whatever decodes is encoded and decoded again, so that a saved value stays the same
 * from then on.
 */
#include "enumtext.h"
#include "keycombo.h"
#include "operatingmode.h"
#include "schedulerule.h"
#include "sessionpreset.h"

#include <QTest>

class TestSettingsTypes : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs each slot with the _data slot of the same name and runs it once per row, so a
    // column name must match the name given to QFETCH.
    void keyComboDecode_data();
    void keyComboDecode();
    void keyComboRoundTrip();
    void ruleListDecode_data();
    void ruleListDecode();
    void ruleListRepairs_data();
    void ruleListRepairs();
    void ruleListIdsAreMadeUnique();
    void newRuleDefaults();
    void presetDurations_data();
    void presetDurations();
    void rawValuesAreExact();
    void modeVocabulary();
};

void TestSettingsTypes::keyComboDecode_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("decodes");

    QTest::newRow("complete") << QByteArray(R"({"keyCode":8,"modifiers":1835008,"keyLabel":"C"})")
                              << true;
    QTest::newRow("member order free")
        << QByteArray(R"({"keyLabel":"F5","keyCode":96,"modifiers":0})") << true;
    QTest::newRow("extra member ignored")
        << QByteArray(R"({"keyCode":8,"modifiers":0,"keyLabel":"C","x":1})") << true;
    // All three members are required. There is no default for a missing one, so a partly written
    // combo is refused rather than filled in.
    QTest::newRow("no keyLabel") << QByteArray(R"({"keyCode":8,"modifiers":0})") << false;
    QTest::newRow("no keyCode") << QByteArray(R"({"modifiers":0,"keyLabel":"C"})") << false;
    QTest::newRow("label not text")
        << QByteArray(R"({"keyCode":8,"modifiers":0,"keyLabel":3})") << false;
    // Types are not converted: a number held as text fails just as text held as a number does in
    // the row above.
    QTest::newRow("code as text") << QByteArray(R"({"keyCode":"8","modifiers":0,"keyLabel":"C"})")
                                  << false;
    QTest::newRow("negative code")
        << QByteArray(R"({"keyCode":-1,"modifiers":0,"keyLabel":"C"})") << false;
    // A fraction is refused, not cut down to 8, which would quietly select another key.
    QTest::newRow("fractional code")
        << QByteArray(R"({"keyCode":8.5,"modifiers":0,"keyLabel":"C"})") << false;
    QTest::newRow("negative modifiers")
        << QByteArray(R"({"keyCode":8,"modifiers":-5,"keyLabel":"C"})") << false;
    QTest::newRow("array") << QByteArray("[]") << false;
    QTest::newRow("empty") << QByteArray("") << false;
    QTest::newRow("garbage") << QByteArray("\x01\xff{") << false;
}

void TestSettingsTypes::keyComboDecode() {
    QFETCH(QByteArray, json);
    QFETCH(bool, decodes);
    // Just success or failure is compared here; the decoded members are covered by
    // keyComboRoundTrip.
    QCOMPARE(KeyCombo::fromJson(json).has_value(), decodes);
}

void TestSettingsTypes::keyComboRoundTrip() {
    const KeyCombo combo{49, KeyCombo::command | KeyCombo::shift, QStringLiteral("Space")};
    // fromJson returns an optional, so the expected combo is wrapped in one too; a failed decode
    // then shows up as a mismatch instead of an access to an empty value.
    QCOMPARE(KeyCombo::fromJson(combo.toJson()), std::optional(combo));
    QCOMPARE(KeyCombo::defaultHotKey().modifiers, quint64(1835008));
}

void TestSettingsTypes::ruleListDecode_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("count"); // -1: does not decode

    const QByteArray id = "\"3f2504e0-4f89-41d3-9a0c-0305e82c3301\"";
    // Puts the same id into every rule it builds. The row with two rules therefore also shows that
    // a repeated id does not make the list fail.
    auto rule = [&](const QByteArray& members) { return "{\"id\":" + id + "," + members + "}"; };
    const QByteArray full =
        R"("isEnabled":true,"weekdays":[2,3],"startMinutes":540,"endMinutes":1020)";

    QTest::newRow("empty array") << QByteArray("[]") << 0;
    QTest::newRow("one rule") << "[" + rule(full) + "]" << 1;
    QTest::newRow("two rules") << "[" + rule(full) + "," + rule(full) + "]" << 2;
    // Numbers outside their range are no reason to refuse a rule as long as their types are right.
    // ruleListRepairs checks what they are turned into.
    QTest::newRow("odd values kept")
        << "[" +
               rule(
                   R"("isEnabled":false,"weekdays":[0,9,-3],"startMinutes":5000,"endMinutes":-1)") +
               "]"
        << 1;
    QTest::newRow("missing end")
        << "[" + rule(R"("isEnabled":true,"weekdays":[2],"startMinutes":540)") + "]" << -1;
    // One bad rule fails the whole list, so the good one before it is not returned alone. The bad
    // one has the number 1 where a boolean is needed.
    QTest::newRow("one bad of two")
        << "[" + rule(full) + "," +
               rule(R"("isEnabled":1,"weekdays":[2],"startMinutes":5,"endMinutes":6)") + "]"
        << -1;
    QTest::newRow("weekday text")
        << "[" + rule(R"("isEnabled":true,"weekdays":["2"],"startMinutes":5,"endMinutes":6)") + "]"
        << -1;
    // QUuid itself can parse the form with braces, so the decoder has to be stricter than QUuid to
    // refuse this row.
    QTest::newRow("braced id")
        << QByteArray(
               R"([{"id":"{3f2504e0-4f89-41d3-9a0c-0305e82c3301}","isEnabled":true,"weekdays":[],"startMinutes":5,"endMinutes":6}])")
        << -1;
    QTest::newRow("bad id")
        << QByteArray(
               R"([{"id":"nope","isEnabled":true,"weekdays":[],"startMinutes":5,"endMinutes":6}])")
        << -1;
    QTest::newRow("object not array") << rule(full) << -1;
    QTest::newRow("malformed") << QByteArray("[{") << -1;
}

void TestSettingsTypes::ruleListDecode() {
    QFETCH(QByteArray, json);
    QFETCH(int, count);
    const auto rules = ScheduleRule::decodeList(json);
    // A size cannot be negative, so -1 can stand for a failed decode and stay distinct from 0, the
    // valid empty list.
    QCOMPARE(rules ? int(rules->size()) : -1, count);
    // Encoding must lose nothing. This also holds for the row with repeated ids, because the first
    // decode has already made them different and the second finds nothing to change.
    if (rules)
        QCOMPARE(ScheduleRule::decodeList(ScheduleRule::encodeList(*rules)), rules);
}

// Hand-edited rules are read as the Schedule tab shows them, so that what runs is what is shown.
void TestSettingsTypes::ruleListRepairs_data() {
    QTest::addColumn<QByteArray>("members");
    QTest::addColumn<QList<qint64>>("weekdays");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("end");
    QTest::addColumn<int>("repairs");

    using Days = QList<qint64>;
    QTest::newRow("in range") << QByteArray(
                                     R"("weekdays":[2,3],"startMinutes":540,"endMinutes":1020)")
                              << Days{2, 3} << qint64(540) << qint64(1020) << 0;
    // Minutes wrap at 1440, the length of a day: 2000 - 1440 = 560, which is 9 * 60 + 20. Only the
    // start was changed, so one note is expected.
    QTest::newRow("start 2000 is 09:20 as shown")
        << QByteArray(R"("weekdays":[2],"startMinutes":2000,"endMinutes":1020)") << Days{2}
        << qint64(560) << qint64(1020) << 1;
    // The end wraps to 0 and so lies before the start at 1380. Such a rule is kept as it is; start
    // and end are not swapped.
    QTest::newRow("end 1440 is midnight")
        << QByteArray(R"("weekdays":[2],"startMinutes":1380,"endMinutes":1440)") << Days{2}
        << qint64(1380) << qint64(0) << 1;
    // The wrap must give a result from 0 to 1439 for negative input too: -60 + 1440 = 1380, and
    // -2881 + 3 * 1440 = 1439. The C++ remainder alone would leave -2881 % 1440 = -1. Both fields
    // changed, hence two notes.
    QTest::newRow("negative minutes count back from midnight")
        << QByteArray(R"("weekdays":[2],"startMinutes":-60,"endMinutes":-2881)") << Days{2}
        << qint64(1380) << qint64(1439) << 2;
    // Three days are dropped (0, 9 and -3) but they count as one repair, since notes are made per
    // field and not per value. The days that remain keep their order.
    QTest::newRow("weekdays outside the week dropped")
        << QByteArray(R"("weekdays":[0,2,9,-3,7],"startMinutes":540,"endMinutes":1020)")
        << Days{2, 7} << qint64(540) << qint64(1020) << 1;
}

void TestSettingsTypes::ruleListRepairs() {
    QFETCH(QByteArray, members);
    QFETCH(QList<qint64>, weekdays);
    QFETCH(qint64, start);
    QFETCH(qint64, end);
    QFETCH(int, repairs);
    const QByteArray json =
        R"([{"id":"3f2504e0-4f89-41d3-9a0c-0305e82c3301","isEnabled":true,)" + members + "}]";
    QStringList notes;
    const auto rules = ScheduleRule::decodeList(json, &notes);
    // Stops the test here if decoding failed, because the lines below look inside the optional.
    QVERIFY(rules);
    QCOMPARE(rules->size(), 1);
    QCOMPARE(rules->first().weekdays, weekdays);
    QCOMPARE(rules->first().startMinutes, start);
    QCOMPARE(rules->first().endMinutes, end);
    QCOMPARE(notes.size(), repairs);
    // Repaired once for good.
    notes.clear();
    QCOMPARE(ScheduleRule::decodeList(ScheduleRule::encodeList(*rules), &notes), rules);
    QVERIFY(notes.isEmpty());
}

// Two rules with one id would be edited together by one row.
void TestSettingsTypes::ruleListIdsAreMadeUnique() {
    const QByteArray rule =
        R"({"id":"3f2504e0-4f89-41d3-9a0c-0305e82c3301","isEnabled":true,"weekdays":[2],)"
        R"("startMinutes":540,"endMinutes":1020})";
    QStringList notes;
    // Three copies of one rule: the first keeps the id and the two after it get new ones, which
    // makes two notes.
    const auto rules = ScheduleRule::decodeList("[" + rule + "," + rule + "," + rule + "]", &notes);
    QVERIFY(rules);
    QCOMPARE(rules->size(), 3);
    QCOMPARE(rules->at(0).id, QUuid(QStringLiteral("3f2504e0-4f89-41d3-9a0c-0305e82c3301")));
    QSet<QUuid> ids;
    for (const ScheduleRule& r : *rules)
        ids.insert(r.id);
    // A set drops duplicates, so a size of 3 proves that the new ids differ from each other as
    // well as from the first.
    QCOMPARE(ids.size(), 3);
    QCOMPARE(notes.size(), 2);
    // Only the id is replaced; the times of the repeated rule survive.
    QCOMPARE(rules->at(1).startMinutes, qint64(540));
}

void TestSettingsTypes::newRuleDefaults() {
    const ScheduleRule a = ScheduleRule::make();
    const ScheduleRule b = ScheduleRule::make();
    // Every call must make a fresh id, or new rules would collide in the same list.
    QVERIFY(a.id != b.id);
    QCOMPARE(a.id.version(), QUuid::Random);
    QVERIFY(a.isEnabled);
    QCOMPARE(a.weekdays, (QList<qint64>{2, 3, 4, 5, 6}));
    // Minutes since midnight: 540 is 9 * 60 or 09:00, and 1020 is 17 * 60 or 17:00.
    QCOMPARE(a.startMinutes, 540);
    QCOMPARE(a.endMinutes, 1020);
}

void TestSettingsTypes::presetDurations_data() {
    QTest::addColumn<SessionPreset::Value>("preset");
    QTest::addColumn<qint64>("customMinutes");
    QTest::addColumn<double>("seconds"); // -1: no limit
    QTest::addColumn<QString>("title");

    // The fixed presets are given 90 custom minutes as well, to show that they ignore them. If
    // they were used, this row would give 5400 seconds instead of 900.
    QTest::newRow("15") << SessionPreset::minutes15 << qint64(90) << 900.0 << "15 min";
    QTest::newRow("30") << SessionPreset::minutes30 << qint64(90) << 1800.0 << "30 min";
    QTest::newRow("1h") << SessionPreset::hour1 << qint64(90) << 3600.0 << "1 hour";
    QTest::newRow("2h") << SessionPreset::hours2 << qint64(90) << 7200.0 << "2 hours";
    QTest::newRow("4h") << SessionPreset::hours4 << qint64(90) << 14400.0 << "4 hours";
    QTest::newRow("8h") << SessionPreset::hours8 << qint64(90) << 28800.0 << "8 hours";
    QTest::newRow("indefinite") << SessionPreset::indefinite << qint64(90) << -1.0
                                << "Indefinitely";
    QTest::newRow("custom") << SessionPreset::custom << qint64(90) << 5400.0 << "Custom";
    // Zero and negative minutes are raised to one minute, 60 seconds, so a custom session neither
    // ends at once nor turns into one without a limit.
    QTest::newRow("custom zero") << SessionPreset::custom << qint64(0) << 60.0 << "Custom";
    QTest::newRow("custom negative") << SessionPreset::custom << qint64(-7) << 60.0 << "Custom";
}

void TestSettingsTypes::presetDurations() {
    QFETCH(SessionPreset::Value, preset);
    QFETCH(qint64, customMinutes);
    QFETCH(double, seconds);
    QFETCH(QString, title);
    const auto duration = SessionPreset::duration(preset, customMinutes);
    // An empty optional means no limit and is mapped to -1 to fit the column of doubles.
    QCOMPARE(duration ? *duration : -1.0, seconds);
    QCOMPARE(SessionPreset::title(preset), title);
}

void TestSettingsTypes::rawValuesAreExact() {
    QCOMPARE(EnumText::rawValue(SessionPreset::minutes15), QStringLiteral("minutes15"));
    QCOMPARE(EnumText::fromRaw<OperatingMode::Value>(u"displayAwake"),
             std::optional(OperatingMode::displayAwake));
    // Only the bare name of the enumerator matches. Neither the name with its scope nor one in
    // another case is accepted, so raw text has a single spelling per value.
    QVERIFY(!EnumText::fromRaw<OperatingMode::Value>(u"OperatingMode::smart"));
    QVERIFY(!EnumText::fromRaw<OperatingMode::Value>(u"Smart"));
    // Lists are compared place by place, so the order of the modes is checked along with their
    // number. Reordering the enum or adding to it breaks this test.
    QCOMPARE(EnumText::allCases<OperatingMode::Value>(),
             (QList<OperatingMode::Value>{OperatingMode::jiggler, OperatingMode::keepAwake,
                                          OperatingMode::displayAwake, OperatingMode::smart}));
}

void TestSettingsTypes::modeVocabulary() {
    QCOMPARE(OperatingMode::title(OperatingMode::smart), QStringLiteral("Smart Mode"));
    QCOMPARE(OperatingMode::symbol(OperatingMode::jiggler),
             QStringLiteral("cursorarrow.motionlines"));
    QCOMPARE(OperatingMode::detail(OperatingMode::displayAwake),
             QStringLiteral("Keeps both the display and the computer awake."));
    QCOMPARE(SessionPreset::shortTitle(SessionPreset::indefinite), QStringLiteral("∞"));
}

QTEST_GUILESS_MAIN(TestSettingsTypes)
#include "tst_settingstypes.moc"
