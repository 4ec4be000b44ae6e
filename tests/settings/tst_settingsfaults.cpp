// The settings file in trouble while Tovani runs: read-only, deleted, replaced by another
// program, turned into a folder, or on a full disk. Nothing crashes, the file on disk is always
// a whole one, the problem is told, the values in memory keep working, and once the trouble is
// over the next change writes all of them.
#include "appsettings.h"
#include "settingstable.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sys/mount.h>
#include <unistd.h>

namespace {
enum class Fault { readOnly, deleted, replaced, madeFolder, diskFull };

// A small file system of its own (a tmpfs), so that it can be filled or made read-only.
class SmallDisk {
public:
    SmallDisk() {
        if (::geteuid() == 0 && ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(),
                                        "tmpfs", 0, "size=64k") == 0)
            m_mounted = true;
    }
    ~SmallDisk() {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    bool setReadOnly(bool readOnly) {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return ::mount(nullptr, QFile::encodeName(m_dir.path()).constData(), nullptr, flags,
                       "size=64k") == 0;
    }
    // Writes a filler until the disk has no room left.
    bool fill() {
        QFile filler(path(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        const QByteArray block(1024, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        return true;
    }
    bool makeRoom() { return QFile::remove(path(QStringLiteral("filler"))); }
    // Everything in the folder but the filler.
    QStringList entries() const {
        QStringList list =
            QDir(m_dir.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        list.removeAll(QStringLiteral("filler"));
        return list;
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

// The file's lines as written, read as bytes: a QSettings of this process would share the
// unsaved changes of the one under test.
QMap<QString, QString> storedLines(const QString& path) {
    QMap<QString, QString> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            lines.insert(QString::fromUtf8(line.first(equals)),
                         QString::fromUtf8(line.mid(equals + 1)));
    }
    return lines;
}

// Every key in the file, or no file at all.
bool wholeOrAbsent(const QString& path) {
    if (!QFile::exists(path))
        return true;
    const QMap<QString, QString> lines = storedLines(path);
    for (const auto& def : SettingsTable::all()) {
        if (!lines.contains(AppSettings::keyName(def.key)))
            return false;
    }
    return true;
}
} // namespace

class TestSettingsFaults : public QObject {
    Q_OBJECT

private slots:
    void faultsWhileRunning_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("told"); // whether the problem is reported
        QTest::newRow("file system made read-only") << Fault::readOnly << true;
        QTest::newRow("file deleted") << Fault::deleted << false;
        QTest::newRow("replaced by another program") << Fault::replaced << false;
        QTest::newRow("a folder in its place") << Fault::madeFolder << true;
        QTest::newRow("disk full") << Fault::diskFull << true;
    }

    void faultsWhileRunning() {
        QFETCH(Fault, fault);
        QFETCH(bool, told);
        SmallDisk disk;
        if (!disk.mounted())
            QSKIP("a tmpfs cannot be mounted here (needs root)");
        const QString path = disk.path(QStringLiteral("tovani.conf"));
        AppSettings settings(std::make_unique<QSettings>(path, QSettings::IniFormat));
        QSignalSpy problems(&settings, &AppSettings::storeProblemChanged);
        settings.setIntervalSeconds(45);
        QVERIFY(settings.storeProblem().isEmpty());

        switch (fault) {
        case Fault::readOnly:
            QVERIFY(disk.setReadOnly(true));
            break;
        case Fault::deleted:
            QVERIFY(QFile::remove(path));
            break;
        case Fault::replaced: {
            // Another program writes its own file and renames it into place.
            QFile other(disk.path(QStringLiteral("other")));
            QVERIFY(other.open(QIODevice::WriteOnly));
            other.write("[General]\nmoveDistance=7\nunknownKey=1\n");
            other.close();
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::rename(other.fileName(), path));
            break;
        }
        case Fault::madeFolder:
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkdir(path));
            break;
        case Fault::diskFull:
            QVERIFY(disk.fill());
            break;
        }

        // The change holds in memory whatever the file does.
        settings.setIntervalSeconds(60);
        settings.setMode(OperatingMode::smart);
        QCOMPARE(settings.intervalSeconds(), 60);
        QCOMPARE(settings.mode(), OperatingMode::smart);
        QCOMPARE(!settings.storeProblem().isEmpty(), told);
        if (told) {
            QVERIFY2(settings.storeProblem().contains(path), qPrintable(settings.storeProblem()));
            QCOMPARE(problems.size(), 1);
        }
        if (fault != Fault::madeFolder)
            QVERIFY(wholeOrAbsent(path) || fault == Fault::replaced);
        QCOMPARE(disk.entries(), QStringList{"tovani.conf"});

        // The trouble passes: the next change writes everything held in memory.
        if (fault == Fault::readOnly)
            QVERIFY(disk.setReadOnly(false));
        if (fault == Fault::madeFolder)
            QVERIFY(QDir(path).removeRecursively());
        if (fault == Fault::diskFull)
            QVERIFY(disk.makeRoom());
        settings.setLowBatteryThreshold(30);
        QVERIFY(settings.storeProblem().isEmpty());
        QCOMPARE(problems.size(), told ? 2 : 0);
        QVERIFY(QFile::exists(path));
        // Another program's file is merged with the changes: its other values stay.
        QVERIFY(fault == Fault::replaced || wholeOrAbsent(path));
        const QMap<QString, QString> stored = storedLines(path);
        QCOMPARE(stored.value(QStringLiteral("intervalSeconds")), QStringLiteral("60"));
        QCOMPARE(stored.value(QStringLiteral("mode")), QStringLiteral("smart"));
        QCOMPARE(stored.value(QStringLiteral("lowBatteryThreshold")), QStringLiteral("30"));
        if (fault == Fault::replaced) {
            QCOMPARE(stored.value(QStringLiteral("moveDistance")), QStringLiteral("7"));
            QCOMPARE(stored.value(QStringLiteral("unknownKey")), QStringLiteral("1"));
        }
        QCOMPARE(disk.entries(), QStringList{"tovani.conf"});
    }

    // A folder where the file should be at start-up: the defaults are used and the problem told.
    void folderAtStartUp() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tovani.conf"));
        QVERIFY(QDir().mkdir(path));
        AppSettings settings(std::make_unique<QSettings>(path, QSettings::IniFormat));
        QCOMPARE(settings.intervalSeconds(),
                 SettingsTable::definition(AppSettings::Key::intervalSeconds).defaultValue);
        QVERIFY(!settings.storeProblem().isEmpty());
        settings.setMoveDistance(5);
        QCOMPARE(settings.moveDistance(), 5);
    }
};

QTEST_GUILESS_MAIN(TestSettingsFaults)
#include "tst_settingsfaults.moc"
