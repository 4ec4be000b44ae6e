/*
 * Runs AppSettings on a settings file of its own and compares the values in memory with what the
 * file holds. Tests either seed the file with raw text and then load it, or change values through
 * the setters. A second makeSettings() on the same store plays the part of a restart. Raw text has
 * to be written before makeSettings(), because loading is the step that repairs bad values and
 * writes the result back.
 */
#include "appsettings.h"
#include "settingstable.h"
#include "tempstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <sys/stat.h>

using Key = AppSettings::Key;

// Each test creates its own TempStore, so no test depends on what an earlier one left in a file.
class TestAppSettings : public QObject {
    Q_OBJECT

private slots:
    void firstLaunchWritesEveryDefault();
    void loadRepairs_data();
    void loadRepairs();
    void hotKeyForms_data();
    void hotKeyForms();
    void undecodableScheduleBecomesEmpty();
    void scheduleRoundTrip();
    void launchResetWhenNotRemembering();
    void resetToDefaultsKeepsOnboarding();
    void outOfRangeIsAnnouncedThenClamped();
    void equalAssignmentIsAnnouncedAndWritten();
    void junkFilesLoadAsDefaults_data();
    void junkFilesLoadAsDefaults();
    void valuesSurviveRestart();
    void writesReplaceTheWholeFile();
};

void TestAppSettings::firstLaunchWritesEveryDefault() {
    TempStore store;
    auto settings = store.makeSettings();

    QCOMPARE(settings->mode(), OperatingMode::jiggler);
    QCOMPARE(settings->intervalSeconds(), 30);
    QCOMPARE(settings->moveDistance(), 2);
    QCOMPARE(settings->onlyWhenIdle(), true);
    QCOMPARE(settings->smartIdleThreshold(), 120);
    QCOMPARE(settings->sessionPreset(), SessionPreset::indefinite);
    QCOMPARE(settings->customDurationMinutes(), 90);
    QCOMPARE(settings->appearance(), AppearanceMode::system);
    QCOMPARE(settings->activateOnLaunch(), false);
    QCOMPARE(settings->rememberSettings(), true);
    QCOMPARE(settings->notificationsEnabled(), false);
    QCOMPARE(settings->hideDockIcon(), true);
    QCOMPARE(settings->showMenuBarCountdown(), false);
    QCOMPARE(settings->hasCompletedOnboarding(), false);
    QCOMPARE(settings->pauseOnBattery(), false);
    QCOMPARE(settings->stopOnLowBattery(), false);
    QCOMPARE(settings->lowBatteryThreshold(), 20);
    QCOMPARE(settings->hotKey(), std::optional(KeyCombo::defaultHotKey()));
    QCOMPARE(settings->scheduleEnabled(), false);
    QVERIFY(settings->scheduleRules().isEmpty());

    // Going through the table rather than a fixed list means that a setting added later is covered
    // here as well.
    for (const auto& def : SettingsTable::all())
        QVERIFY2(store.contains(def.key), qPrintable(AppSettings::keyName(def.key)));

    // The hot key is stored as JSON bytes, so it is decoded again here to check the fields
    // themselves.
    const auto hotKey = KeyCombo::fromJson(store.stored(Key::hotKey).toByteArray());
    QVERIFY(hotKey);
    QCOMPARE(hotKey->keyCode, 8);
    QCOMPARE(hotKey->modifiers, quint64(0x1c0000));
    QCOMPARE(hotKey->keyLabel, QStringLiteral("C"));
    QCOMPARE(store.stored(Key::mode).toString(), QStringLiteral("jiggler"));
    // An empty schedule is written as an empty JSON array, not left out of the file.
    QCOMPARE(store.stored(Key::scheduleRules).toByteArray(), QByteArray("[]"));
}

// A row gives one line of the file, the value the property must then have, and the text the file
// must hold after loading. The property and its key in the file share a name, so one column serves
// both.
void TestAppSettings::loadRepairs_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("loaded");
    QTest::addColumn<QString>("written");

    QTest::newRow("unknown mode") << QByteArray("mode=turbo") << "mode"
                                  << QVariant(int(OperatingMode::jiggler)) << "jiggler";
    // Mode names are matched with their case, so this spelling counts as unknown and falls back to
    // jiggler.
    QTest::newRow("mode differs in case") << QByteArray("mode=KeepAwake") << "mode"
                                          << QVariant(int(OperatingMode::jiggler)) << "jiggler";
    QTest::newRow("known mode") << QByteArray("mode=smart") << "mode"
                                << QVariant(int(OperatingMode::smart)) << "smart";
    QTest::newRow("unknown preset") << QByteArray("sessionPreset=hours3") << "sessionPreset"
                                    << QVariant(int(SessionPreset::indefinite)) << "indefinite";
    QTest::newRow("unknown appearance") << QByteArray("appearance=sepia") << "appearance"
                                        << QVariant(int(AppearanceMode::system)) << "system";
    QTest::newRow("interval below range")
        << QByteArray("intervalSeconds=2") << "intervalSeconds" << QVariant(qint64(5)) << "5";
    QTest::newRow("interval above range") << QByteArray("intervalSeconds=99999")
                                          << "intervalSeconds" << QVariant(qint64(3600)) << "3600";
    // The limit has to be applied while the number is still a floating-point one: 1e300 does not
    // fit a 64-bit integer, and converting it first would be undefined. The next row does the same
    // with plain digits.
    QTest::newRow("interval huge") << QByteArray("intervalSeconds=1e300") << "intervalSeconds"
                                   << QVariant(qint64(3600)) << "3600";
    QTest::newRow("interval beyond 64 bits")
        << QByteArray("intervalSeconds=99999999999999999999999") << "intervalSeconds"
        << QVariant(qint64(3600)) << "3600";
    QTest::newRow("interval negative")
        << QByteArray("intervalSeconds=-40") << "intervalSeconds" << QVariant(qint64(5)) << "5";
    // Text that is no number ends at the lower limit, 5, and not at the default of 30.
    QTest::newRow("interval not a number")
        << QByteArray("intervalSeconds=soon") << "intervalSeconds" << QVariant(qint64(5)) << "5";
    // The fraction is cut off, not rounded: 45.7 loads as 45.
    QTest::newRow("interval fraction")
        << QByteArray("intervalSeconds=45.7") << "intervalSeconds" << QVariant(qint64(45)) << "45";
    QTest::newRow("threshold above range") << QByteArray("lowBatteryThreshold=80")
                                           << "lowBatteryThreshold" << QVariant(qint64(50)) << "50";
    QTest::newRow("distance zero")
        << QByteArray("moveDistance=0") << "moveDistance" << QVariant(qint64(1)) << "1";
    QTest::newRow("idle threshold low") << QByteArray("smartIdleThreshold=3")
                                        << "smartIdleThreshold" << QVariant(qint64(10)) << "10";
    QTest::newRow("custom minutes high")
        << QByteArray("customDurationMinutes=5000") << "customDurationMinutes"
        << QVariant(qint64(1440)) << "1440";
    QTest::newRow("boolean false")
        << QByteArray("onlyWhenIdle=false") << "onlyWhenIdle" << QVariant(false) << "false";
    QTest::newRow("boolean number")
        << QByteArray("activateOnLaunch=1") << "activateOnLaunch" << QVariant(true) << "true";
    // An unknown word counts as false, even though this setting is true by default.
    QTest::newRow("boolean junk") << QByteArray("onlyWhenIdle=perhaps") << "onlyWhenIdle"
                                  << QVariant(false) << "false";
}

void TestAppSettings::loadRepairs() {
    QFETCH(QByteArray, line);
    QFETCH(QString, property);
    QFETCH(QVariant, loaded);
    QFETCH(QString, written);

    TempStore store;
    store.writeRaw("[General]\n" + line + "\n");
    auto settings = store.makeSettings();

    const QVariant value = settings->property(property.toLatin1().constData());
    // Rows for enum settings carry a plain int while the property has the enum's own type, so both
    // sides are compared as numbers.
    if (loaded.typeId() == QMetaType::Int)
        QCOMPARE(value.toInt(), loaded.toInt());
    else
        QCOMPARE(value, loaded);
    // The repair must reach the file too, not just the value in memory.
    QCOMPARE(store.open()->value(property).toString(), written);
}

// Three outcomes are told apart. A key that is absent or not stored as data gives the default
// shortcut. Data that is empty or cannot be decoded gives no shortcut, written back as empty
// bytes. A combination that decodes but is not acceptable gives the default again.
void TestAppSettings::hotKeyForms_data() {
    QTest::addColumn<QByteArray>("line"); // empty: the key is absent
    QTest::addColumn<bool>("hasShortcut");
    QTest::addColumn<QByteArray>("rewritten");

    const QByteArray defaultJson = KeyCombo::defaultHotKey().toJson();
    QTest::newRow("absent") << QByteArray() << true << defaultJson;
    QTest::newRow("empty data") << QByteArray("hotKey=@ByteArray()") << false << QByteArray();
    QTest::newRow("missing keyLabel")
        << QByteArray(R"x(hotKey="@ByteArray({\"keyCode\":9,\"modifiers\":1835008})")x") << false
        << QByteArray();
    QTest::newRow("broken json") << QByteArray(R"x(hotKey="@ByteArray({\"keyCode)")x") << false
                                 << QByteArray();
    // A key code is held in 16 bits, at most 65535. 70000 must fail to decode; cut down to 16 bits
    // it would turn into 4464, a different key.
    QTest::newRow("key code out of range")
        << QByteArray(
               R"x(hotKey="@ByteArray({\"keyCode\":70000,\"modifiers\":0,\"keyLabel\":\"X\"})")x")
        << false << QByteArray();
    QTest::newRow("plain text is not data") << QByteArray("hotKey=ctrl+c") << true << defaultJson;
    // What the recorder would refuse is refused here too: the default takes its place.
    const auto stored = [](int code, quint64 modifiers, const char* label) {
        // The value stands between double quotes in the file, so the quotes inside the JSON need a
        // backslash, or the value would end at the first of them.
        return "hotKey=\"@ByteArray(" +
               KeyCombo{quint16(code), modifiers, QString::fromUtf8(label)}.toJson().replace(
                   "\"", "\\\"") +
               ")\"";
    };
    QTest::newRow("refused: a bare letter") << stored(0, 0, "A") << true << defaultJson;
    QTest::newRow("refused: Shift and a letter")
        << stored(0, KeyCombo::shift, "A") << true << defaultJson;
    // Control is held here, yet the key itself is a modifier, so there is nothing to press with
    // it.
    QTest::newRow("refused: a modifier key alone")
        << stored(56, KeyCombo::control, "Shift") << true << defaultJson;
    // The label is a single space, so a blank label is treated like a missing one.
    QTest::newRow("refused: no label") << stored(0, KeyCombo::control, " ") << true << defaultJson;
    // A function key is accepted without any modifier, unlike the bare letter above.
    const KeyCombo f5{96, 0, QStringLiteral("F5")};
    QTest::newRow("a function key alone") << stored(96, 0, "F5") << true << f5.toJson();
    const KeyCombo ctrlAltA{0, KeyCombo::control | KeyCombo::option, QStringLiteral("A")};
    QTest::newRow("Ctrl+Alt and a letter")
        << stored(0, KeyCombo::control | KeyCombo::option, "A") << true << ctrlAltA.toJson();
}

void TestAppSettings::hotKeyForms() {
    QFETCH(QByteArray, line);
    QFETCH(bool, hasShortcut);
    QFETCH(QByteArray, rewritten);
    // The row's name decides what is expected: names that start with "refused" must produce one
    // load repair, and the other rows none, even those with undecodable data. Renaming a row can
    // therefore change the test.
    const bool refused = QByteArray(QTest::currentDataTag()).startsWith("refused");

    TempStore store;
    store.writeRaw("[General]\n" + line + "\n");
    auto settings = store.makeSettings();

    QCOMPARE(settings->hotKey().has_value(), hasShortcut);
    const QVariant stored = store.stored(Key::hotKey);
    // The key must stay in the file as bytes even when there is no shortcut. If it were removed,
    // the next start would see an absent key and bring back the default.
    QCOMPARE(stored.typeId(), QMetaType::QByteArray);
    QCOMPARE(stored.toByteArray(), rewritten);

    // No shortcut survives a restart as no shortcut.
    QCOMPARE(store.makeSettings()->hotKey().has_value(), hasShortcut);
    // A refused combination is news for the log.
    QCOMPARE(settings->loadRepairs().size(), refused ? 1 : 0);
}

// The JSON is well formed, but its only rule has a start and no end. Loading gives an empty list
// and also replaces the stored text with it.
void TestAppSettings::undecodableScheduleBecomesEmpty() {
    TempStore store;
    store.writeRaw(
        "[General]\nscheduleRules=\"@ByteArray([{\\\"id\\\":\\\"8d1f6a4e-1c7a-4f0e-9a52-"
        "3c1b2d4e5f60\\\",\\\"isEnabled\\\":true,\\\"weekdays\\\":[2],\\\"startMinutes\\\":540}])"
        "\"\n");
    auto settings = store.makeSettings();
    QVERIFY(settings->scheduleRules().isEmpty());
    QCOMPARE(store.stored(Key::scheduleRules).toByteArray(), QByteArray("[]"));
}

void TestAppSettings::scheduleRoundTrip() {
    TempStore store;
    ScheduleRule overnight = ScheduleRule::make();
    // The end, 360, is smaller than the start, 1320. The pair must come back as it is, neither
    // swapped nor rejected.
    overnight.setWeekdays({6});
    overnight.startMinutes = 1320;
    overnight.endMinutes = 360;
    ScheduleRule off = ScheduleRule::make();
    off.isEnabled = false;
    {
        // The inner block destroys the first AppSettings before the second one is built, so the
        // second can only get the rules from the store.
        auto settings = store.makeSettings();
        settings->setScheduleRules({overnight, off});
    }
    auto reloaded = store.makeSettings();
    QCOMPARE(reloaded->scheduleRules(), (QList<ScheduleRule>{overnight, off}));
}

void TestAppSettings::launchResetWhenNotRemembering() {
    TempStore store;
    {
        auto settings = store.makeSettings();
        settings->setMode(OperatingMode::smart);
        settings->setIntervalSeconds(300);
        settings->setHotKey(std::nullopt);
        settings->setScheduleEnabled(true);
        settings->setHasCompletedOnboarding(true);
        // This is switched off last, after the other values have been changed. The next start then
        // has something to reset in each of them.
        settings->setRememberSettings(false);
    }
    auto settings = store.makeSettings();
    QCOMPARE(settings->mode(), OperatingMode::jiggler);
    QCOMPARE(settings->intervalSeconds(), 30);
    QCOMPARE(settings->hotKey(), std::optional(KeyCombo::defaultHotKey()));
    QCOMPARE(settings->scheduleEnabled(), false);
    // The flag itself is left out of the launch reset. Its default is true, so resetting it would
    // undo the user's choice after one start. The onboarding flag is kept as well.
    QCOMPARE(settings->rememberSettings(), false);
    QCOMPARE(settings->hasCompletedOnboarding(), true);
    QCOMPARE(store.stored(Key::mode).toString(), QStringLiteral("jiggler"));
}

// Unlike the reset at launch, this one also returns rememberSettings to true. Of the values
// checked here, only the onboarding flag keeps what was set.
void TestAppSettings::resetToDefaultsKeepsOnboarding() {
    TempStore store;
    auto settings = store.makeSettings();
    settings->setHasCompletedOnboarding(true);
    settings->setRememberSettings(false);
    settings->setLowBatteryThreshold(35);
    settings->setSessionPreset(SessionPreset::hours2);

    // The spy is created after the setters, so it counts only the announcement made by the reset,
    // where the preset goes from hours2 back to indefinite.
    QSignalSpy presetSpy(settings.get(), &AppSettings::sessionPresetChanged);
    settings->resetToDefaults();

    QCOMPARE(settings->rememberSettings(), true);
    QCOMPARE(settings->hasCompletedOnboarding(), true);
    QCOMPARE(settings->lowBatteryThreshold(), 20);
    QCOMPARE(settings->sessionPreset(), SessionPreset::indefinite);
    QCOMPARE(presetSpy.count(), 1);
    QCOMPARE(store.stored(Key::lowBatteryThreshold).toInt(), 20);
    QCOMPARE(store.stored(Key::rememberSettings).toBool(), true);
}

// The setter does not clamp quietly. Setting 2 stores and announces 2, then stores and announces
// 5, so code connected to the signal must cope with a value below the limit for a moment.
void TestAppSettings::outOfRangeIsAnnouncedThenClamped() {
    TempStore store;
    auto settings = store.makeSettings();
    QSignalSpy spy(settings.get(), &AppSettings::intervalSecondsChanged);
    QList<qint64> seenInsideAnnouncement;
    // The slot runs directly inside the signal, so reading the getter there shows what was stored
    // at the time of each announcement.
    connect(settings.get(), &AppSettings::intervalSecondsChanged, this,
            [&](qint64) { seenInsideAnnouncement.append(settings->intervalSeconds()); });

    settings->setIntervalSeconds(2);

    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toLongLong(), 2);
    QCOMPARE(spy.at(1).at(0).toLongLong(), 5);
    // Each announcement comes after its value is stored.
    QCOMPARE(seenInsideAnnouncement, (QList<qint64>{2, 5}));
    QCOMPARE(settings->intervalSeconds(), 5);
    QCOMPARE(store.stored(Key::intervalSeconds).toInt(), 5);

    settings->setCustomDurationMinutes(0);
    QCOMPARE(settings->customDurationMinutes(), 1);
    QCOMPARE(store.stored(Key::customDurationMinutes).toInt(), 1);
    // The duration has a lower limit of its own: 0 minutes counts as 1, which gives 60 seconds
    // without help from the setter.
    QCOMPARE(SessionPreset::duration(SessionPreset::custom, 0), std::optional(60.0));
}

void TestAppSettings::equalAssignmentIsAnnouncedAndWritten() {
    TempStore store;
    auto settings = store.makeSettings();
    // The key is taken out of the file behind the back of the running settings. If it is there
    // again later, the assignment of an equal value really caused a write.
    store.open()->remove(AppSettings::keyName(Key::moveDistance));
    QVERIFY(!store.contains(Key::moveDistance));

    QSignalSpy spy(settings.get(), &AppSettings::moveDistanceChanged);
    settings->setMoveDistance(settings->moveDistance());

    QCOMPARE(spy.count(), 1);
    QVERIFY(store.contains(Key::moveDistance));
}

void TestAppSettings::junkFilesLoadAsDefaults_data() {
    QTest::addColumn<QByteArray>("contents");
    // The bytes are junk but the same on every run. As 131 is odd, each stretch of 256 steps
    // yields every byte value once, line breaks and zero bytes included.
    QByteArray binary;
    for (int i = 0; i < 512; ++i)
        binary.append(char((i * 131 + 7) & 0xff));
    QTest::newRow("binary") << binary;
    QTest::newRow("truncated") << QByteArray("[General]\nmode=keepAw");
    QTest::newRow("truncated data") << QByteArray("[General]\nscheduleRules=@ByteArray([{\"id");
    QTest::newRow("no section") << QByteArray("=\n==\n[\n]]]\nintervalSeconds");
    // QSettings reads an unquoted comma as a list separator, so these values arrive as string
    // lists and not as single strings.
    QTest::newRow("lists") << QByteArray("[General]\nintervalSeconds=1, 2\nmode=a, b\n");
}

// Checks only what must hold for any contents: the interval is within 5 to 3600, the schedule is
// stored as bytes, and every key is in the file afterwards.
void TestAppSettings::junkFilesLoadAsDefaults() {
    QFETCH(QByteArray, contents);
    TempStore store;
    store.writeRaw(contents);
    auto settings = store.makeSettings();
    QVERIFY(settings->intervalSeconds() >= 5 && settings->intervalSeconds() <= 3600);
    QCOMPARE(store.stored(Key::scheduleRules).typeId(), QMetaType::QByteArray);
    for (const auto& def : SettingsTable::all())
        QVERIFY2(store.contains(def.key), qPrintable(AppSettings::keyName(def.key)));
}

// Remembering is on by default, so the second start keeps these values and does not reset them.
void TestAppSettings::valuesSurviveRestart() {
    TempStore store;
    {
        auto settings = store.makeSettings();
        settings->setMode(OperatingMode::displayAwake);
        settings->setHotKey(KeyCombo{40, KeyCombo::control | KeyCombo::shift, "K"});
        settings->setAppearance(AppearanceMode::dark);
        settings->setPauseOnBattery(true);
    }
    auto settings = store.makeSettings();
    QCOMPARE(settings->mode(), OperatingMode::displayAwake);
    QCOMPARE(settings->hotKey(),
             std::optional(KeyCombo{40, KeyCombo::control | KeyCombo::shift, "K"}));
    QCOMPARE(settings->appearance(), AppearanceMode::dark);
    QCOMPARE(settings->pauseOnBattery(), true);
}

// A write goes to a new file that then takes the old one's place, so a crash in the middle
// leaves the old file or the new one, never half of one.
void TestAppSettings::writesReplaceTheWholeFile() {
    TempStore store;
    auto settings = store.makeSettings();
    // A file renamed into place brings its own inode number, while writing into the old file would
    // keep the number. 0 stands for a failed stat, which is why both results are checked against
    // it before they are compared.
    const auto inode = [&] {
        struct stat info {};
        return ::stat(QFile::encodeName(store.path()).constData(), &info) == 0 ? info.st_ino
                                                                               : ino_t(0);
    };
    const ino_t before = inode();
    QVERIFY(before != 0);
    settings->setIntervalSeconds(60);
    const ino_t after = inode();
    QVERIFY(after != 0);
    QVERIFY(after != before);
    QCOMPARE(store.stored(Key::intervalSeconds).toInt(), 60);
    // No temporary file may stay behind next to the settings. Hidden files are not listed with
    // this filter.
    QCOMPARE(QDir(QFileInfo(store.path()).path()).entryList(QDir::Files),
             QStringList{"tovani.conf"});
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestAppSettings)
#include "tst_appsettings.moc"
