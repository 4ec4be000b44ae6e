/*
 * Checks how a BatteryMonitor turns power source snapshots into a percentage, a battery flag, an
 * on-battery flag and a status text. Each test fills a FakePowerSource first and then builds the
 * monitor, which takes its first reading during construction. Later readings come from a direct
 * refresh() or from the fake's changed callback, which only schedules one for the event loop. The
 * table tests cover the reading of a single snapshot; the others cover signals, absent snapshots
 * and lifetime.
 */
#include "batterymonitor.h"
#include "fakes.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// An invalid QVariant leaves its key out of the map, so a table row can tell a missing capacity
// from one that is 0. The type is set to the internal battery, which is what makes the source
// count.
QVariantMap battery(QVariant current, QVariant maximum) {
    QVariantMap source{{BatteryMonitor::typeKey, BatteryMonitor::internalBatteryType}};
    if (current.isValid())
        source[BatteryMonitor::currentCapacityKey] = current;
    if (maximum.isValid())
        source[BatteryMonitor::maxCapacityKey] = maximum;
    return source;
}
} // namespace

class TestBatteryMonitor : public QObject {
    Q_OBJECT

private slots:
    void percentage_data();
    void percentage();
    void sourcesThatAreNotTheBattery();
    void providingType_data();
    void providingType();
    void statusDescription_data();
    void statusDescription();
    void writesOnlyChangesButCallsBackEveryRefresh();
    void noSnapshotChangesNothing();
    void changeNotificationRefreshesLater();
    void withoutNotificationsKeepsFirstReading();
    void notificationAfterMonitorIsGone();
};

void TestBatteryMonitor::percentage_data() {
    // A battery with unusable figures is still a battery: hasBattery stays true in those rows
    // while the percentage is none. Only the empty list gives false.
    QTest::addColumn<QList<QVariantMap>>("sources");
    QTest::addColumn<bool>("hasBattery");
    QTest::addColumn<QVariant>("percentage"); // invalid: none
    QTest::newRow("57 of 100") << QList{battery(57, 100)} << true << QVariant(57);
    // 100 * 1 / 8 is 12.5, which becomes 13; cutting off the fraction would give 12.
    QTest::newRow("1 of 8 rounds half up") << QList{battery(1, 8)} << true << QVariant(13);
    QTest::newRow("2 of 3") << QList{battery(2, 3)} << true << QVariant(67);
    QTest::newRow("1 of 3") << QList{battery(1, 3)} << true << QVariant(33);
    // 41,230,000 of 52,000,000 is 79.29 percent, so 79. Multiplying by 100 first gives
    // 4,123,000,000, more than a 32-bit int can hold, so the sum needs a wider type.
    QTest::newRow("µWh values") << QList{battery(qint64(41'230'000), qint64(52'000'000))} << true
                                << QVariant(79);
    // A charge above the stated maximum is passed on as it is, so callers must not take 100 as the
    // upper limit.
    QTest::newRow("over full, not clamped") << QList{battery(105, 100)} << true << QVariant(105);
    // A maximum of 0 must be caught before the division.
    QTest::newRow("max 0") << QList{battery(50, 0)} << true << QVariant();
    QTest::newRow("max missing") << QList{battery(50, QVariant())} << true << QVariant();
    QTest::newRow("current missing") << QList{battery(QVariant(), 100)} << true << QVariant();
    // QVariant would convert both a double and a numeric text to an integer without complaint, so
    // the stored type has to be checked and not just whether it converts.
    QTest::newRow("not integers") << QList{battery(50.0, QStringLiteral("100"))} << true
                                  << QVariant();
    // 2^40 of 1 is about 1.1 * 10^14 percent. It fits in 64 bits but not in the int result, and is
    // reported as none instead of being cut down to a wrong number.
    QTest::newRow("ratio beyond int") << QList{battery(qint64(1) << 40, 1)} << true << QVariant();
    // The second battery replaces the first one's 20 with 90. The third has a maximum of 0, so it
    // is passed over and does not wipe out the 90.
    QTest::newRow("last usable battery wins")
        << QList{battery(20, 100), battery(90, 100), battery(5, 0)} << true << QVariant(90);
    QTest::newRow("no sources") << QList<QVariantMap>{} << false << QVariant();
}

void TestBatteryMonitor::percentage() {
    QFETCH(QList<QVariantMap>, sources);
    QFETCH(bool, hasBattery);
    QFETCH(QVariant, percentage);
    FakePowerSource platform;
    platform.current = PowerSourceSnapshot{std::nullopt, sources};
    BatteryMonitor monitor(platform);
    QCOMPARE(monitor.hasBattery(), hasBattery);
    // Two invalid variants compare equal, so this line also covers the rows without a percentage.
    // The optional returned by percentage() must agree with it, which is checked next.
    QCOMPARE(monitor.percentageVariant(), percentage);
    if (!percentage.isValid())
        QVERIFY(!monitor.percentage());
}

// Only a source whose type is the internal battery's text counts. These have another text, a
// number, no type at all, and no keys whatever; the first three carry a usable 30 of 100, so it is
// the type alone that rules them out.
void TestBatteryMonitor::sourcesThatAreNotTheBattery() {
    FakePowerSource platform;
    QVariantMap ups = battery(30, 100);
    ups[BatteryMonitor::typeKey] = QStringLiteral("UPS");
    QVariantMap typeNotText = battery(30, 100);
    typeNotText[BatteryMonitor::typeKey] = 2;
    QVariantMap noType = battery(30, 100);
    noType.remove(BatteryMonitor::typeKey);
    platform.current = PowerSourceSnapshot{std::nullopt, {ups, typeNotText, noType, {}}};
    BatteryMonitor monitor(platform);
    QVERIFY(!monitor.hasBattery());
    QVERIFY(!monitor.percentage());
    QCOMPARE(monitor.statusDescription(), QStringLiteral("No battery — always on power adapter"));
}

void TestBatteryMonitor::providingType_data() {
    QTest::addColumn<QVariant>("type"); // invalid: none
    QTest::addColumn<bool>("onBattery");
    // Without a stated type the monitor assumes the adapter. The comparison with "Battery Power"
    // is exact, so other capitals also count as not on battery.
    QTest::newRow("missing") << QVariant() << false;
    QTest::newRow("adapter") << QVariant(QStringLiteral("AC Power")) << false;
    QTest::newRow("battery") << QVariant(QStringLiteral("Battery Power")) << true;
    QTest::newRow("case differs") << QVariant(QStringLiteral("battery power")) << false;
}

void TestBatteryMonitor::providingType() {
    QFETCH(QVariant, type);
    QFETCH(bool, onBattery);
    FakePowerSource platform;
    // An invalid variant becomes nullopt, an absent type, which is not the same as an empty text.
    platform.current = PowerSourceSnapshot{
        type.isValid() ? std::optional(type.toString()) : std::nullopt, {battery(50, 100)}};
    BatteryMonitor monitor(platform);
    QCOMPARE(monitor.isOnBattery(), onBattery);
}

void TestBatteryMonitor::statusDescription_data() {
    QTest::addColumn<QVariant>("percent"); // invalid: unknown level
    QTest::addColumn<bool>("onBattery");
    QTest::addColumn<QString>("text");
    QTest::newRow("on battery") << QVariant(57) << true << QStringLiteral("57% · On battery");
    QTest::newRow("on adapter") << QVariant(100) << false
                                << QStringLiteral("100% · On power adapter");
    QTest::newRow("unknown") << QVariant() << false
                             << QStringLiteral("Unknown level · On power adapter");
}

void TestBatteryMonitor::statusDescription() {
    QFETCH(QVariant, percent);
    QFETCH(bool, onBattery);
    QFETCH(QString, text);
    FakePowerSource platform;
    // An absent percentage still leaves a battery in place, so the text says "Unknown level" and
    // not "No battery".
    platform.setBattery(percent.isValid() ? std::optional(percent.toInt()) : std::nullopt,
                        onBattery);
    BatteryMonitor monitor(platform);
    QCOMPARE(monitor.statusDescription(), text);
}

void TestBatteryMonitor::writesOnlyChangesButCallsBackEveryRefresh() {
    FakePowerSource platform;
    platform.setBattery(80, false);
    BatteryMonitor monitor(platform);
    int callbacks = 0;
    QObject::connect(&monitor, &BatteryMonitor::refreshed, [&] { ++callbacks; });
    // The spies are attached after construction, so the signals of the first reading are not
    // counted.
    QSignalSpy has(&monitor, &BatteryMonitor::hasBatteryChanged);
    QSignalSpy on(&monitor, &BatteryMonitor::isOnBatteryChanged);
    QSignalSpy percent(&monitor, &BatteryMonitor::percentageChanged);
    QSignalSpy status(&monitor, &BatteryMonitor::statusDescriptionChanged);

    monitor.refresh();
    monitor.refresh();
    QCOMPARE(callbacks, 2);
    // Two refreshes with unchanged values report refreshed twice but no property change. Listeners
    // to refreshed can rely on every completed reading, those of the properties on real changes.
    QCOMPARE(has.size() + on.size() + percent.size() + status.size(), 0);

    // Changes the level and the supply in one snapshot. The status text depends on both, yet it
    // must signal once, not once for each part.
    platform.setBattery(79, true);
    monitor.refresh();
    QCOMPARE(callbacks, 3);
    QCOMPARE(has.size(), 0);
    QCOMPARE(on.size(), 1);
    QCOMPARE(percent.size(), 1);
    QCOMPARE(percent.first().first(), QVariant(79));
    QCOMPARE(status.size(), 1);

    // A number and none differ.
    platform.setBattery(std::nullopt, true);
    monitor.refresh();
    QCOMPARE(percent.size(), 2);
    // The signal for a lost percentage carries an invalid variant, so receivers have to check it
    // before they convert it to a number.
    QVERIFY(!percent.last().first().isValid());
}

void TestBatteryMonitor::noSnapshotChangesNothing() {
    FakePowerSource platform;
    platform.setBattery(40, true);
    BatteryMonitor monitor(platform);
    int callbacks = 0;
    QObject::connect(&monitor, &BatteryMonitor::refreshed, [&] { ++callbacks; });
    // From here on the platform has no snapshot to give, which is different from a snapshot
    // without sources. The monitor keeps the old values and does not report refreshed; treating it
    // as "no battery" would drop a valid reading.
    platform.current.reset();
    monitor.refresh();
    QCOMPARE(callbacks, 0);
    QVERIFY(monitor.hasBattery());
    QVERIFY(monitor.isOnBattery());
    QCOMPARE(monitor.percentage(), std::optional(40));
}

void TestBatteryMonitor::changeNotificationRefreshesLater() {
    FakePowerSource platform;
    platform.setBattery(60, false);
    BatteryMonitor monitor(platform);
    int callbacks = 0;
    QObject::connect(&monitor, &BatteryMonitor::refreshed, [&] { ++callbacks; });
    platform.setBattery(59, true);
    // The monitor put its callback here during construction; without it, the call below would
    // throw.
    QVERIFY(platform.changed);
    platform.changed();
    // Deferred to a later turn of the event loop.
    QCOMPARE(callbacks, 0);
    // Still the old level: the callback itself must not read the platform, only schedule the
    // reading.
    QCOMPARE(monitor.percentage(), std::optional(60));
    QCoreApplication::processEvents();
    QCOMPARE(callbacks, 1);
    QCOMPARE(monitor.percentage(), std::optional(59));
    QVERIFY(monitor.isOnBattery());
}

void TestBatteryMonitor::withoutNotificationsKeepsFirstReading() {
    FakePowerSource platform;
    // Set before the monitor is built, because that is when it asks for notifications. Being
    // refused them must not cost it the first reading.
    platform.canWatch = false;
    platform.setBattery(70, false);
    BatteryMonitor monitor(platform);
    QCOMPARE(monitor.percentage(), std::optional(70));
    QCOMPARE(monitor.statusDescription(), QStringLiteral("70% · On power adapter"));
}

// Covers two ways to outlive the monitor: a refresh already scheduled when it is destroyed, and a
// notification that arrives afterwards through the callback the platform still holds.
void TestBatteryMonitor::notificationAfterMonitorIsGone() {
    FakePowerSource platform;
    {
        BatteryMonitor monitor(platform);
        platform.changed();
    }
    platform.changed();
    QCoreApplication::processEvents(); // must not touch the destroyed monitor
    // There is no value to compare; getting this far is the result.
    QVERIFY(true);
}

QTEST_GUILESS_MAIN(TestBatteryMonitor)
#include "tst_batterymonitor.moc"
