// The real program started over hostile settings files (the settings fuzz corpus and binary
// junk): it starts, and the file it leaves has every setting, each within its bounds.
#include "appsettings.h"
#include "dbusmockfixture.h"
#include "settingstable.h"
#include "tovaniprocess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

class TestHostileSettings : public QObject {
    Q_OBJECT

private slots:
    // Each corpus file becomes a row named after it, so a failure names the file that caused it.
    void repairedOnStart_data() {
        QTest::addColumn<QByteArray>("contents");
        const QDir corpus(QStringLiteral(TOVANI_SETTINGS_CORPUS));
        for (const QString& name : corpus.entryList(QDir::Files)) {
            QFile file(corpus.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QTest::newRow(qPrintable(name)) << file.readAll();
        }
        QByteArray junk(2048, '\0');
        // 131 is odd, so the products run through all 256 byte values before repeating: 7, 138, 13
        // and so on, each value eight times in 2048 bytes. The junk is the same in each run.
        for (int i = 0; i < junk.size(); ++i)
            junk[i] = char((i * 131 + 7) % 256);
        QTest::newRow("binary junk") << junk;
        QTest::newRow("one huge line") << QByteArray("[General]\nmode=") + QByteArray(1 << 20, 'x');
    }

    void repairedOnStart() {
        QFETCH(QByteArray, contents);
        PrivateBus bus;
        TovaniProcess program(bus.address(), QStringLiteral("offscreen"));
        const QString path = program.settingsPath();
        // The program has not run yet, so the folder for its settings may not exist.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
        // Closing writes out what is still buffered, so the program starts over the whole
        // contents.
        file.close();

        QVERIFY(program.launch());
        QVERIFY(program.quit());
        QSettings repaired(path, QSettings::IniFormat);
        QCOMPARE(repaired.status(), QSettings::NoError);
        for (const SettingsTable::Definition& def : SettingsTable::all()) {
            const QString key = AppSettings::keyName(def.key);
            // Presence is checked on its own, because a missing key would read as 0 below, which
            // may lie within the bounds.
            QVERIFY2(repaired.contains(key), qPrintable(key));
            if (def.kind == SettingsTable::Kind::integer) {
                // Read as 64 bits, so a number too large for an int is compared as it stands.
                const qint64 value = repaired.value(key).toLongLong();
                QVERIFY2(value >= def.min && value <= def.max, qPrintable(key));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestHostileSettings)
#include "tst_hostilesettings.moc"
