/*
 * Checks how battery and charger state is read from a folder laid out like the kernel's power
 * supply one, and what BatteryMonitor makes of it. Tests write small attribute files into a
 * temporary folder, let SysfsPowerSource read them and wait for readingFinished. The monitor
 * refreshes later than that signal, from the event loop, so its values are compared after events
 * have been processed.
 */
#include "batterymonitor.h"
#include "sysfspowersource.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Writes "supply/attribute=value" entries under `root`; "supply/attribute/" makes a folder in
// place of the file, which cannot be read as one (even by root).
void writeFixture(const QString& root, const QStringList& entries) {
    for (const QString& entry : entries) {
        const qsizetype eq = entry.indexOf(u'=');
        // Split at the first '='. An entry without one is taken whole as a path, which is how
        // "BAT0/energy_now/" becomes a folder.
        const QString path = root + u'/' + (eq < 0 ? entry : entry.left(eq));
        if (path.endsWith(u'/')) {
            QVERIFY(QDir().mkpath(path));
            continue;
        }
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        // Opening for writing empties an existing file, so a second call with the same entry
        // replaces its value.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The value ends in a newline, as in the kernel's own files, so the reader has to cope
        // with it.
        file.write(entry.mid(eq + 1).toUtf8() + '\n');
    }
}
} // namespace

class TestSysfsPowerSource : public QObject {
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
    void missingFolder();
    void changesReachTheMonitor();
};

void TestSysfsPowerSource::reading_data() {
    QTest::addColumn<QStringList>("fixture");
    QTest::addColumn<bool>("hasBattery");
    QTest::addColumn<QVariant>("percentage"); // invalid: none
    QTest::addColumn<bool>("onBattery");

    const QStringList mainsOff{"AC/type=Mains", "AC/online=0"};
    const QStringList mainsOn{"AC/type=Mains", "AC/online=1"};
    QTest::newRow("empty folder") << QStringList{} << false << QVariant() << false;
    QTest::newRow("desktop with mains only") << mainsOn << false << QVariant() << false;
    // Without a battery the computer is not on battery, even with its mains offline.
    QTest::newRow("mains offline, no battery") << mainsOff << false << QVariant() << false;
    // 41230000 / 52000000 is 79.3 %, rounded to 79.
    QTest::newRow("energy, on battery")
        << (QStringList{"BAT0/type=Battery", "BAT0/scope=System", "BAT0/energy_now=41230000",
                        "BAT0/energy_full=52000000", "BAT0/status=Discharging"} +
            mainsOff)
        << true << QVariant(79) << true;
    // 1000 / 8000 is 12.5 %, which rounds up to 13.
    QTest::newRow("charge, on adapter")
        << (QStringList{"BAT0/type=Battery", "BAT0/charge_now=1000", "BAT0/charge_full=8000",
                        "BAT0/status=Charging"} +
            mainsOn)
        << true << QVariant(13) << false;
    QTest::newRow("capacity only")
        << (QStringList{"BAT1/type=Battery", "BAT1/capacity=42"} + mainsOn) << true << QVariant(42)
        << false;
    // An energy_full of 0 cannot be divided by, so the charge pair is used: 2 / 3 is 66.7 %,
    // rounded to 67.
    QTest::newRow("empty energy_full falls back to charge")
        << (QStringList{"BAT0/type=Battery", "BAT0/energy_now=0", "BAT0/energy_full=0",
                        "BAT0/charge_now=2", "BAT0/charge_full=3"} +
            mainsOn)
        << true << QVariant(67) << false;
    // Energy, charge and capacity each fail in turn: a folder, a text that is no number, a folder.
    // The battery still counts as present, with no percentage rather than 0.
    QTest::newRow("unreadable files")
        << (QStringList{"BAT0/type=Battery", "BAT0/energy_now/", "BAT0/energy_full=52000000",
                        "BAT0/charge_now=abc", "BAT0/charge_full=8000", "BAT0/capacity/"} +
            mainsOff)
        << true << QVariant() << true;
    QTest::newRow("unreadable type")
        << QStringList{"BAT0/type/", "BAT0/capacity=50"} << false << QVariant() << false;
    // A battery of scope Device powers a peripheral. Its discharging must not put the computer on
    // battery, even with the mains offline.
    QTest::newRow("mouse battery ignored")
        << (QStringList{"hidpp_battery_0/type=Battery", "hidpp_battery_0/scope=Device",
                        "hidpp_battery_0/capacity=5", "hidpp_battery_0/status=Discharging"} +
            mainsOff)
        << false << QVariant() << false;
    // present=0 takes the battery out altogether; otherwise it would show as one at 0 %.
    QTest::newRow("empty battery bay")
        << (QStringList{"BAT0/type=Battery", "BAT0/present=0", "BAT0/capacity=0"} + mainsOn)
        << false << QVariant() << false;
    // One online supply is enough to be off battery, although AC itself says 0.
    QTest::newRow("USB-C charger online") << QStringList{"BAT0/type=Battery",
                                                         "BAT0/capacity=88",
                                                         "AC/type=Mains",
                                                         "AC/online=0",
                                                         "ucsi-source-psy-1/type=USB",
                                                         "ucsi-source-psy-1/online=1"}
                                          << true << QVariant(88) << false;
    // With no mains or USB entry to ask, the battery's status decides.
    QTest::newRow("no line-power entry, discharging")
        << QStringList{"BAT0/type=Battery", "BAT0/capacity=30", "BAT0/status=Discharging"} << true
        << QVariant(30) << true;
    // 42500000 of 100000000 is 42.5 %, rounded to 43.
    QTest::newRow("two batteries: their charge together")
        << (QStringList{"BAT0/type=Battery", "BAT0/energy_now=2500000", "BAT0/energy_full=50000000",
                        "BAT1/type=Battery", "BAT1/energy_now=40000000",
                        "BAT1/energy_full=50000000"} +
            mainsOff)
        << true << QVariant(43) << true;
    // The amounts are added first: 1800 of 10000 is 18 %. Averaging the two percentages, 50 and
    // 10, would give 30.
    QTest::newRow("two batteries of different sizes")
        << (QStringList{"BAT0/type=Battery", "BAT0/charge_now=1000", "BAT0/charge_full=2000",
                        "BAT1/type=Battery", "BAT1/charge_now=800", "BAT1/charge_full=8000"} +
            mainsOn)
        << true << QVariant(18) << false;
    // BAT1 gives no amounts to add, just a capacity, so the percentages are averaged: (50 + 80) /
    // 2 is 65.
    QTest::newRow("two batteries in different units: the average")
        << (QStringList{"BAT0/type=Battery", "BAT0/energy_now=25000000",
                        "BAT0/energy_full=50000000", "BAT1/type=Battery", "BAT1/capacity=80"} +
            mainsOn)
        << true << QVariant(65) << false;
    // The battery without a reading is left out, not counted as 0, which would give 35.
    QTest::newRow("two batteries, one unreadable")
        << (QStringList{"BAT0/type=Battery", "BAT1/type=Battery", "BAT1/capacity=70"} + mainsOn)
        << true << QVariant(70) << false;
    QTest::newRow("no line-power entry, full")
        << QStringList{"BAT0/type=Battery", "BAT0/capacity=100", "BAT0/status=Full"} << true
        << QVariant(100) << false;
}

void TestSysfsPowerSource::reading() {
    QFETCH(QStringList, fixture);
    QFETCH(bool, hasBattery);
    QFETCH(QVariant, percentage);
    QFETCH(bool, onBattery);
    QTemporaryDir root;
    writeFixture(root.path(), fixture);

    SysfsPowerSource source(root.path());
    // The source starts its first reading by itself. The spy is in place before the event loop
    // runs, so it cannot miss the end of that reading.
    QSignalSpy read(&source, &SysfsPowerSource::readingFinished);
    BatteryMonitor monitor(source);
    QVERIFY(read.wait());
    QCoreApplication::processEvents(); // the monitor's deferred refresh
    QCOMPARE(monitor.hasBattery(), hasBattery);
    QCOMPARE(monitor.percentageVariant(), percentage);
    QCOMPARE(monitor.isOnBattery(), onBattery);
}

// A folder that does not exist reads like a computer without a battery: no sources, and mains
// power as the provider.
void TestSysfsPowerSource::missingFolder() {
    const PowerSourceSnapshot snapshot = SysfsPowerSource::read(QStringLiteral("/nonexistent"));
    QVERIFY(snapshot.sources.isEmpty());
    QCOMPARE(snapshot.providingType, std::optional(QStringLiteral("AC Power")));
}

void TestSysfsPowerSource::changesReachTheMonitor() {
    QTemporaryDir root;
    writeFixture(root.path(),
                 {"BAT0/type=Battery", "BAT0/capacity=50", "AC/type=Mains", "AC/online=1"});
    SysfsPowerSource source(root.path());
    QSignalSpy read(&source, &SysfsPowerSource::readingFinished);
    // Before the first reading there is nothing to report.
    QVERIFY(!source.snapshot());
    BatteryMonitor monitor(source);
    int callbacks = 0;
    QObject::connect(&monitor, &BatteryMonitor::refreshed, [&] { ++callbacks; });
    QVERIFY(read.wait());
    // Retried, because the refresh may come after readingFinished.
    QTRY_COMPARE(monitor.percentage(), std::optional(50));
    QCOMPARE(callbacks, 1);

    // An identical reading is not passed on.
    source.readNow();
    // readingFinished comes for an unchanged reading too; it is the monitor's refresh that must
    // not follow.
    QVERIFY(read.wait());
    // Lets a deferred refresh run if one was queued, so that the count below would show it.
    QCoreApplication::processEvents();
    QCOMPARE(callbacks, 1);

    // Replaces two values; the type files from the first call stay as they are.
    writeFixture(root.path(), {"BAT0/capacity=49", "AC/online=0"});
    source.readNow();
    QVERIFY(read.wait());
    QTRY_COMPARE(monitor.percentage(), std::optional(49));
    QVERIFY(monitor.isOnBattery());
    // Both changes arrive in one reading and cause a single refresh.
    QCOMPARE(callbacks, 2);
}

QTEST_GUILESS_MAIN(TestSysfsPowerSource)
#include "tst_sysfspowersource.moc"
