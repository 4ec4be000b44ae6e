// The Schedule tab's list of windows over the real settings, and the week's order per locale.
#include "rule.h"
#include "schedulerulesmodel.h"
#include "tempstore.h"
#include "weekdayorder.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {
// Members are built in this order and destroyed in reverse, which the references need: the model
// is built on the settings and the tester on the model. The tester checks the model's consistency
// as it emits its change signals and reports a breach as a failure of the running test.
struct ModelFixture {
    TempStore store;
    std::unique_ptr<AppSettings> settings = store.makeSettings();
    ScheduleRulesModel model{*settings};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};

    QString idAt(int row) const {
        return model.data(model.index(row), ScheduleRulesModel::idRole).toString();
    }
    QVariant at(int row, ScheduleRulesModel::Role role) const {
        return model.data(model.index(row), role);
    }
    // What a fresh reader of the file finds.
    QList<ScheduleRule> stored() const {
        // A list that can't be decoded becomes one impossible rule, without days and with both
        // minutes at -1, so that a broken value can't be mistaken for an empty list of windows.
        return ScheduleRule::decodeList(store.stored(AppSettings::Key::scheduleRules).toByteArray())
            .value_or(QList<ScheduleRule>{rule({}, -1, -1)});
    }
};
} // namespace

class TestScheduleRulesModel : public QObject {
    Q_OBJECT

private slots:
    void addAppendsTheDefaultWindowAndStoresIt() {
        ModelFixture f;
        f.settings->setScheduleRules({rule({1}, 60, 120)});
        QSignalSpy inserted(&f.model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&f.model, &QAbstractItemModel::modelReset);
        f.model.add();
        QCOMPARE(f.model.count(), 2);
        // The new window must arrive as one inserted row. A reset would also give the right count,
        // but would make a view build its delegates anew.
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(f.at(1, ScheduleRulesModel::isEnabledRole), QVariant(true));
        // Weekdays count from Sunday as 1 to Saturday as 7, so 2 to 6 is Monday to Friday. Times
        // are minutes since midnight: 540 is 9 * 60, or 09:00, and 1020 is 17 * 60, or 17:00.
        QCOMPARE(f.at(1, ScheduleRulesModel::weekdaysRole), QVariant(QVariantList{2, 3, 4, 5, 6}));
        QCOMPARE(f.at(1, ScheduleRulesModel::startMinutesRole), QVariant(540));
        QCOMPARE(f.at(1, ScheduleRulesModel::endMinutesRole), QVariant(1020));
        const auto stored = f.stored();
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored[1].id.toString(QUuid::WithoutBraces), f.idAt(1));
        QVERIFY(stored[0].id != stored[1].id);
    }

    // Each row makes one edit to the default window and lists the days, both times and the switch
    // expected afterwards, so an edit that also disturbs another field fails. What value means
    // depends on edit: a flag as 0 or 1, a minute of the day, or a weekday to toggle.
    void editsChangeOneWindowAndAreStoredAtOnce_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("value");
        QTest::addColumn<QList<qint64>>("weekdays");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("end");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("switched off")
            << "enabled" << 0 << workdays << qint64(540) << qint64(1020) << false;
        QTest::newRow("overnight: from 22:00")
            << "start" << 1320 << workdays << qint64(1320) << qint64(1020) << true;
        QTest::newRow("to 06:00") << "end" << 360 << workdays << qint64(540) << qint64(360) << true;
        QTest::newRow("to the last minute")
            << "end" << 1439 << workdays << qint64(540) << qint64(1439) << true;
        // The last valid minute is 1439, or 23:59, so 1440 is stored as 1439 instead of being
        // refused or wrapped round to 0.
        QTest::newRow("a minute past the day stays in it")
            << "end" << 1440 << workdays << qint64(540) << qint64(1439) << true;
        // Toggling a missing day puts it at its sorted place, 7 at the end and 1 at the front;
        // toggling one already there, as 4 in the last row, takes it out.
        QTest::newRow("Saturday added, in order")
            << "day" << 7 << QList<qint64>{2, 3, 4, 5, 6, 7} << qint64(540) << qint64(1020) << true;
        QTest::newRow("Sunday added first")
            << "day" << 1 << QList<qint64>{1, 2, 3, 4, 5, 6} << qint64(540) << qint64(1020) << true;
        QTest::newRow("Wednesday taken out")
            << "day" << 4 << QList<qint64>{2, 3, 5, 6} << qint64(540) << qint64(1020) << true;
    }
    void editsChangeOneWindowAndAreStoredAtOnce() {
        QFETCH(QString, edit);
        QFETCH(int, value);
        ModelFixture f;
        // This window takes row 0 and the edited default goes to row 1, so an edit that hits the
        // wrong row shows up in both the signal and the stored list.
        const ScheduleRule other = rule({1}, 60, 120);
        f.settings->setScheduleRules({other});
        f.model.add();
        const QString id = f.idAt(1);
        QSignalSpy changed(&f.model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&f.model, &QAbstractItemModel::modelReset);
        if (edit == QLatin1String("enabled"))
            f.model.setEnabled(id, value != 0);
        else if (edit == QLatin1String("start"))
            f.model.setStartMinutes(id, value);
        else if (edit == QLatin1String("end"))
            f.model.setEndMinutes(id, value);
        else
            f.model.toggleWeekday(id, value);

        // Only that row is told, and the rows stay (a field being edited keeps its delegate).
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed[0][0].toModelIndex().row(), 1);
        QCOMPARE(reset.count(), 0);
        const auto stored = f.stored();
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored[0], other);
        QTEST(stored[1].weekdays, "weekdays");
        QTEST(stored[1].startMinutes, "start");
        QTEST(stored[1].endMinutes, "end");
        QTEST(stored[1].isEnabled, "enabled");
        QCOMPARE(f.settings->scheduleRules(), stored);
    }

    // A window that has lost its last day stays in the list instead of being deleted with it.
    void everyWeekdayTakenOutLeavesAWindowWithoutDays() {
        ModelFixture f;
        f.model.add();
        const QString id = f.idAt(0);
        for (int day : {2, 3, 4, 5, 6})
            f.model.toggleWeekday(id, day);
        QCOMPARE(f.model.count(), 1);
        QCOMPARE(f.stored().value(0).weekdays, QList<qint64>());
    }

    void deleteRemovesExactlyThatWindow_data() {
        QTest::addColumn<int>("row");
        QTest::newRow("first") << 0;
        QTest::newRow("middle") << 1;
        QTest::newRow("last") << 2;
    }
    void deleteRemovesExactlyThatWindow() {
        QFETCH(int, row);
        ModelFixture f;
        const QList<ScheduleRule> rules{rule({1}, 0, 60), rule({2}, 60, 120), rule({3}, 120, 180)};
        f.settings->setScheduleRules(rules);
        QSignalSpy removed(&f.model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy count(&f.model, &ScheduleRulesModel::countChanged);
        f.model.remove(f.idAt(row));
        QList<ScheduleRule> expected = rules;
        expected.removeAt(row);
        QCOMPARE(f.stored(), expected);
        QCOMPARE(removed.count(), 1);
        // The arguments are parent, first and last, so index 1 is the first removed row.
        QCOMPARE(removed[0][1].toInt(), row);
        QCOMPARE(count.count(), 1);
        QCOMPARE(f.model.count(), 2);
    }

    void followsChangesMadeElsewhere() {
        ModelFixture f;
        f.model.add();
        // A reset of all settings empties the list.
        f.settings->resetToDefaults();
        QCOMPARE(f.model.count(), 0);
        // An unknown id changes nothing and writes nothing.
        f.settings->setScheduleRules({rule({1}, 0, 60)});
        // The spy starts after the write above, so it counts only what the two calls with unknown
        // ids cause: one id is well formed but belongs to no rule, the other is not a UUID at all.
        QSignalSpy rules(f.settings.get(), &AppSettings::scheduleRulesChanged);
        f.model.setEnabled(QUuid::createUuid().toString(QUuid::WithoutBraces), false);
        f.model.toggleWeekday(QStringLiteral("not an id"), 2);
        QCOMPARE(rules.count(), 0);
        // A whole new list replaces the rows.
        f.settings->setScheduleRules({rule({4}, 0, 60), rule({5}, 0, 60)});
        QCOMPARE(f.model.count(), 2);
        QCOMPARE(f.at(1, ScheduleRulesModel::weekdaysRole), QVariant(QVariantList{5}));
    }

    // Weekdays keep their numbers, Sunday as 1, and only their order changes: Monday first gives 2
    // to 7 and then 1.
    void weekOrderFollowsTheLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QList<int>>("weekdays");
        QTest::addColumn<QStringList>("symbols");
        QTest::addColumn<QString>("firstName");
        QTest::newRow("German: Monday first")
            << "de_DE" << QList<int>{2, 3, 4, 5, 6, 7, 1}
            << QStringList{"M", "D", "M", "D", "F", "S", "S"} << "Montag";
        QTest::newRow("British English: Monday first")
            << "en_GB" << QList<int>{2, 3, 4, 5, 6, 7, 1}
            << QStringList{"M", "T", "W", "T", "F", "S", "S"} << "Monday";
        QTest::newRow("American English: Sunday first")
            << "en_US" << QList<int>{1, 2, 3, 4, 5, 6, 7}
            << QStringList{"S", "M", "T", "W", "T", "F", "S"} << "Sunday";
        // The empty symbols and name switch off the text comparisons for this locale; its order is
        // still compared, and the loop still demands some text for each day.
        QTest::newRow("Egyptian Arabic: Saturday first")
            << "ar_EG" << QList<int>{7, 1, 2, 3, 4, 5, 6} << QStringList() << QString();
    }
    void weekOrderFollowsTheLocale() {
        QFETCH(QString, locale);
        QFETCH(QStringList, symbols);
        QFETCH(QString, firstName);
        const auto days = WeekdayOrder::days(QLocale(locale));
        QList<int> weekdays;
        QStringList shown;
        for (const auto& day : days) {
            weekdays << day.weekday;
            shown << day.symbol;
            QVERIFY(!day.symbol.isEmpty() && !day.name.isEmpty());
        }
        QTEST(weekdays, "weekdays");
        if (!symbols.isEmpty())
            QCOMPARE(shown, symbols);
        if (!firstName.isEmpty())
            QCOMPARE(days.first().name, firstName);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestScheduleRulesModel)
#include "tst_schedulerulesmodel.moc"
