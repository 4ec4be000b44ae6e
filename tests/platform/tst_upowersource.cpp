/*
 * Tests UPowerSource, and BatteryMonitor on top of it, against a mocked UPower service. For each
 * test function and data row init() starts a fresh private bus, and the helpers change the mock
 * through the same client connection that the source reads from. Readings arrive through the event
 * loop, so the tests wait with QTRY macros after a change. The describe tests need no such round
 * trip: they pass property maps straight to the static conversion.
 */
#include "batterymonitor.h"
#include "dbusmockfixture.h"
#include "mockqueries.h"
#include "upowersource.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>

namespace {
const QString upower = QStringLiteral("org.freedesktop.UPower");
const QString mainPath = QStringLiteral("/org/freedesktop/UPower");
const QString mockInterface = QStringLiteral("org.freedesktop.DBus.Mock");

// Blocks until the reply is in. A failed call comes back as an error message rather than an
// exception, so callers have to look at the reply's type.
QDBusMessage call(QDBusConnection& bus, const QString& path, const QString& interface,
                  const QString& method, const QVariantList& args) {
    QDBusMessage message = QDBusMessage::createMethodCall(upower, path, interface, method);
    message.setArguments(args);
    return bus.call(message);
}
} // namespace

// UPower stood in for by python3-dbusmock on a private bus.
class TestUPowerSource : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void followsTheDisplayDevice();
    void combinedCharge_data();
    void combinedCharge();
    void batteryComingAndGoing();
    void describe_data();
    void describe();
    void availableWhenOnTheBus();

private:
    QString addBattery(const QString& name, double percent);
    void setDevice(const QString& path, const QVariantMap& properties);
    void setOnBattery(bool onBattery);

    std::unique_ptr<PrivateBus> bus;
    // QDBusConnection has no default constructor; the empty name gives an unconnected placeholder
    // until init() assigns the real one.
    QDBusConnection client{QString()};
};

void TestUPowerSource::init() {
    bus = std::make_unique<PrivateBus>();
    QVERIFY(bus->isRunning());
    QVERIFY(bus->startTemplate(QStringLiteral("upower"), true, upower));
    client = bus->connect(QStringLiteral("upower-test"));
    QVERIFY(client.isConnected());
}

void TestUPowerSource::cleanup() {
    // The client lets go of its connection before the bus behind it is destroyed.
    client = QDBusConnection(QString());
    bus.reset();
}

// Returns the new device's object path as text, in the form setDevice() takes. The qint64 matters
// because D-Bus arguments are typed: a plain int would be sent as a 32-bit value.
QString TestUPowerSource::addBattery(const QString& name, double percent) {
    const QDBusMessage reply =
        call(client, mainPath, mockInterface, QStringLiteral("AddDischargingBattery"),
             {name, QStringLiteral("Model"), percent, qint64(3600)});
    return reply.arguments().value(0).toString();
}

// The path is wrapped so that it travels as a D-Bus object path, not a string. A failed check
// marks the test as failed but returns only from this helper; the caller goes on.
void TestUPowerSource::setDevice(const QString& path, const QVariantMap& properties) {
    const QDBusMessage reply =
        call(client, mainPath, mockInterface, QStringLiteral("SetDeviceProperties"),
             {QVariant::fromValue(QDBusObjectPath(path)), properties});
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
}

// The standard Set method takes its value as a D-Bus variant, hence the QDBusVariant wrapper
// inside the QVariant.
void TestUPowerSource::setOnBattery(bool onBattery) {
    const QDBusMessage reply = call(
        client, mainPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
        {upower, QStringLiteral("OnBattery"), QVariant::fromValue(QDBusVariant(onBattery))});
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
}

void TestUPowerSource::followsTheDisplayDevice() {
    // A laptop battery and a mouse: UPower's display device counts the laptop's only.
    addBattery(QStringLiteral("BAT0"), 57.0);
    const QString mouse = addBattery(QStringLiteral("mouse_0"), 9.0);
    // UPower's Type is an unsigned integer, so the value is given as uint to keep its D-Bus type.
    setDevice(mouse, {{"Type", uint(5)}, {"PowerSupply", false}});
    QVERIFY(MockQueries::setUPowerDisplayDevice(client, 57.0));

    UPowerSource source(client);
    // The event loop has not run since construction, so there is no reading yet.
    QVERIFY(!source.snapshot());
    BatteryMonitor monitor(source);
    int callbacks = 0;
    QObject::connect(&monitor, &BatteryMonitor::refreshed, [&] { ++callbacks; });
    QTRY_COMPARE(monitor.percentage(), std::optional(57));
    QVERIFY(monitor.hasBattery());
    QVERIFY(!monitor.isOnBattery());
    QCOMPARE(source.snapshot()->sources.size(), 1);

    setOnBattery(true); // unplugged
    QTRY_VERIFY(monitor.isOnBattery());
    QCOMPARE(monitor.statusDescription(), QStringLiteral("57% · On battery"));

    QVERIFY(MockQueries::setUPowerDisplayDevice(client, 31.0));
    QTRY_COMPARE(monitor.percentage(), std::optional(31));
    // 30.4 is rounded to 30. It has to differ from the 31 before it, or the wait below would pass
    // on the old reading.
    QVERIFY(MockQueries::setUPowerDisplayDevice(client, 30.4));
    QTRY_COMPARE(monitor.percentage(), std::optional(30));

    // The mouse running low changes nothing.
    const int before = callbacks;
    setDevice(mouse, {{"Percentage", 1.0}, {"Energy", 1.0}});
    setOnBattery(false); // plugged in again; its reading comes after any the mouse caused
    QTRY_VERIFY(!monitor.isOnBattery());
    QCOMPARE(monitor.percentage(), std::optional(30));
    // Exactly one refresh, the one for plugging in; a refresh caused by the mouse would make it
    // two.
    QCOMPARE(callbacks, before + 1);
    QCOMPARE(source.snapshot()->sources.size(), 1);
}

void TestUPowerSource::combinedCharge_data() {
    QTest::addColumn<QList<double>>("batteries"); // percent of 50 Wh each
    QTest::addColumn<bool>("hasBattery");
    QTest::addColumn<std::optional<int>>("percentage");
    QTest::newRow("no battery") << QList<double>{} << false << std::optional<int>();
    QTest::newRow("one battery") << QList<double>{57.0} << true << std::optional(57);
    // 2.5 Wh + 40 Wh of 100 Wh: neither the 5 % nor the 80 % of a single battery.
    QTest::newRow("two batteries") << QList<double>{5.0, 80.0} << true << std::optional(43);
}

void TestUPowerSource::combinedCharge() {
    QFETCH(QList<double>, batteries);
    QFETCH(bool, hasBattery);
    QFETCH(std::optional<int>, percentage);
    double energy = 0;
    for (qsizetype i = 0; i < batteries.size(); ++i) {
        const QString path = addBattery(QStringLiteral("BAT%1").arg(i), batteries[i]);
        // A full battery holds 50 Wh, so the energy in Wh is half the percentage: 5 % is 2.5 and
        // 80 % is 40. Together that is 42.5 of 100 Wh, and 42.5 % rounds to the expected 43.
        setDevice(path, {{"Energy", batteries[i] / 2}, {"EnergyFull", 50.0}});
        energy += batteries[i] / 2;
    }
    // With no batteries the display device gets no energy value at all, which is not the same as
    // an empty battery at 0.
    QVERIFY(MockQueries::setUPowerDisplayDevice(
        client, batteries.isEmpty() ? std::nullopt : std::optional(energy),
        50.0 * double(batteries.size())));

    UPowerSource source(client);
    BatteryMonitor monitor(source);
    // Waiting for a reading tells "no battery" from "not read yet"; without it the empty row could
    // pass before UPower had answered.
    QTRY_VERIFY(monitor.hasReading());
    QCOMPARE(monitor.hasBattery(), hasBattery);
    QCOMPARE(monitor.percentage(), percentage);
}

// One source and one monitor live through the whole sequence, so a battery that appears or goes
// has to be noticed without building them anew.
void TestUPowerSource::batteryComingAndGoing() {
    UPowerSource source(client);
    BatteryMonitor monitor(source);
    QTRY_VERIFY(monitor.hasReading());
    QVERIFY(!monitor.hasBattery());

    addBattery(QStringLiteral("BAT1"), 80.0);
    QVERIFY(MockQueries::setUPowerDisplayDevice(client, 80.0));
    QTRY_VERIFY(monitor.hasBattery());
    QTRY_COMPARE(monitor.percentage(), std::optional(80));

    // Only the display device is changed here, and the monitor has to drop both the battery and
    // its percentage on that alone.
    QVERIFY(MockQueries::setUPowerDisplayDevice(client, std::nullopt));
    QTRY_VERIFY(!monitor.hasBattery());
    QVERIFY(!monitor.percentage());
}

// Levels are expected in mWh when the energy is usable: 41.23 Wh becomes 41230 and 52 Wh becomes
// 52000.
void TestUPowerSource::describe_data() {
    QTest::addColumn<QVariantMap>("device");
    QTest::addColumn<bool>("counted");
    QTest::addColumn<QVariant>("current");
    QTest::addColumn<QVariant>("maximum");
    const QVariantMap battery{{"Type", uint(2)}, {"PowerSupply", true}, {"IsPresent", true},
                              {"Energy", 41.23}, {"EnergyFull", 52.0},  {"Percentage", 79.3}};
    QTest::newRow("energy in mWh")
        << battery << true << QVariant(qint64(41230)) << QVariant(qint64(52000));
    QVariantMap noEnergy = battery;
    // A full energy of 0 gives no scale to measure against, so the levels fall back to the
    // percentage, 79.3 cut to 79, over 100.
    noEnergy["EnergyFull"] = 0.0;
    QTest::newRow("percentage over 100")
        << noEnergy << true << QVariant(qint64(79)) << QVariant(qint64(100));
    // IsPresent is missing here and the battery still counts; only an explicit false, as in the
    // next row, rules it out.
    QVariantMap bare{{"Type", uint(2)}, {"PowerSupply", true}};
    QTest::newRow("no levels") << bare << true << QVariant() << QVariant();
    QVariantMap absent = battery;
    absent["IsPresent"] = false;
    QTest::newRow("empty bay") << absent << false << QVariant() << QVariant();
    QVariantMap ups = battery;
    // Everything but the type matches the counted battery, so the type alone must exclude it.
    ups["Type"] = uint(3);
    QTest::newRow("UPS") << ups << false << QVariant() << QVariant();
    QVariantMap line{{"Type", uint(1)}, {"PowerSupply", true}, {"Online", true}};
    QTest::newRow("line power") << line << false << QVariant() << QVariant();
}

void TestUPowerSource::describe() {
    QFETCH(QVariantMap, device);
    QFETCH(bool, counted);
    QFETCH(QVariant, current);
    QFETCH(QVariant, maximum);
    const auto source = UPowerSource::describe(device);
    QCOMPARE(bool(source), counted);
    // Rows that are not counted end here, so their empty level columns are not compared.
    if (!source)
        return;
    QCOMPARE(source->value(BatteryMonitor::typeKey), QVariant(BatteryMonitor::internalBatteryType));
    // For the "no levels" row both expected values are invalid QVariants, so a made-up 0 would
    // fail.
    QCOMPARE(source->value(BatteryMonitor::currentCapacityKey), current);
    QCOMPARE(source->value(BatteryMonitor::maxCapacityKey), maximum);
}

void TestUPowerSource::availableWhenOnTheBus() {
    QVERIFY(UPowerSource::isAvailable(client));
    // A second private bus on which no UPower mock is started, for the negative case.
    PrivateBus empty;
    QVERIFY(empty.isRunning());
    QVERIFY(!UPowerSource::isAvailable(empty.connect(QStringLiteral("no-upower"))));
}

QTEST_GUILESS_MAIN(TestUPowerSource)
#include "tst_upowersource.moc"
