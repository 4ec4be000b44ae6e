// The shell's small models: the settings tabs, the command table and the appearance.
#include "appcommands.h"
#include "appearance.h"
#include "desktoppreferences.h"
#include "settingstab.h"
#include "tempstore.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// Stands in for the desktop's own preferences. A test can write the public fields before anything
// listens, which sends no signal, or call set() to act out a change while the program runs.
class FakeDesktop final : public DesktopPreferences {
public:
    ColorScheme scheme = ColorScheme::noPreference;
    bool reduce = false;
    ColorScheme colorScheme() const override { return scheme; }
    bool reduceMotion() const override { return reduce; }
    // Both values are stored before the one signal goes out, so a slot that reads them back sees
    // the new pair. The signal also goes out when nothing differs, which leaves it to the listener
    // to drop repeats.
    void set(ColorScheme s, bool r) {
        scheme = s;
        reduce = r;
        emit changed();
    }
};
} // namespace

// Each test builds its own objects, so no state passes from one to the next and the order of the
// tests does not matter. The tables pass enum values as plain int columns, and the tests cast them
// back.
class TestShellModels : public QObject {
    Q_OBJECT

private slots:
    void tabsHaveTheirTitlesSymbolsAndRawValues_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("symbol");
        // The first column serves as both the enum's number and the position in
        // SettingsTab::all(). A tab put in the middle therefore renumbers every row after it.
        QTest::newRow("general") << 0 << "general"
                                 << "General"
                                 << "gearshape";
        QTest::newRow("power") << 1 << "power"
                               << "Power"
                               << "battery.75";
        QTest::newRow("shortcut") << 2 << "shortcut"
                                  << "Shortcut"
                                  << "command";
        QTest::newRow("schedule") << 3 << "schedule"
                                  << "Schedule"
                                  << "calendar.badge.clock";
        QTest::newRow("automation") << 4 << "automation"
                                    << "Automation"
                                    << "bolt.badge.automatic";
        QTest::newRow("permissions") << 5 << "permissions"
                                     << "Permissions"
                                     << "hand.raised";
        QTest::newRow("about") << 6 << "about"
                               << "About"
                               << "info.circle";
    }
    void tabsHaveTheirTitlesSymbolsAndRawValues() {
        QFETCH(int, tab);
        QFETCH(QString, raw);
        const auto value = SettingsTab::Value(tab);
        // Ties order to number: power is 1, so it has to be the second entry of all().
        QCOMPARE(SettingsTab::all().at(tab), value);
        QCOMPARE(SettingsTab::rawValue(value), raw);
        // The way back from the raw name gives an optional, so the expected value is wrapped to
        // compare like with like.
        QCOMPARE(SettingsTab::fromRawValue(raw), std::optional(value));
        QTEST(SettingsTab::title(value), "title");
        QTEST(SettingsTab::symbol(value), "symbol");
    }

    void unknownTabNamesGiveNone_data() {
        QTest::addColumn<QString>("text");
        // Near misses of real names: a capital, a leading space, a tab's number and its C++ name.
        // The lookup has to be exact, with no trimming or folding of case.
        for (const char* t : {"", "Schedule", " schedule", "3", "SettingsTab::about", "misc"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void unknownTabNamesGiveNone() {
        QFETCH(QString, text);
        QVERIFY(!SettingsTab::fromRawValue(text));
    }

    void commandsCarryTheirShortcutsAndRunTheirHandlers() {
        AppCommands commands;
        QStringList ran;
        // The update command gets a handler too, so a missing handler cannot be why it stays
        // silent below.
        for (auto id : {AppCommands::settings, AppCommands::showTovani, AppCommands::startStop,
                        AppCommands::pauseResume, AppCommands::quit, AppCommands::checkForUpdates})
            commands.setHandler(id, [&ran, id] { ran << QString::number(id); });

        QStringList shown;
        for (const auto& c : commands.available())
            shown << c.title + QLatin1Char('=') + c.shortcut;
        // Five of the six commands: the one for updates is left out. The comparison covers the
        // order as well as the texts.
        QCOMPARE(shown,
                 (QStringList{"Settings…=Ctrl+,", "Show Tovani=Ctrl+0", "Start / Stop=Ctrl+Shift+S",
                              "Pause / Resume=Ctrl+Shift+P", "Quit Tovani=Ctrl+Q"}));

        // Hidden while updates are unavailable, and then it does nothing even when asked.
        commands.trigger(AppCommands::checkForUpdates);
        QVERIFY(ran.isEmpty());
        QSignalSpy entries(&commands, &AppCommands::entriesChanged);
        commands.setUpdatesAvailable(true);
        // The repeat changes nothing and must not announce itself: two calls, one signal.
        commands.setUpdatesAvailable(true);
        QCOMPARE(entries.count(), 1);
        // Once available, the update command goes ahead of the five others.
        QCOMPARE(commands.available().first().title, QStringLiteral("Check for Updates…"));
        QCOMPARE(commands.entries().size(), 6);
        commands.trigger(AppCommands::checkForUpdates);
        commands.trigger(AppCommands::startStop);
        // No handler was set for 99. The call must pass without effect, so the list below holds
        // just the two runs before it.
        commands.trigger(99);
        QCOMPARE(ran, (QStringList{QString::number(AppCommands::checkForUpdates),
                                   QString::number(AppCommands::startStop)}));
    }

    void appearanceFollowsTheChoiceAndTheDesktop_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("desktop");
        QTest::addColumn<bool>("dark");
        using S = DesktopPreferences::ColorScheme;
        // A desktop without a preference counts as light.
        QTest::newRow("system, no preference")
            << int(AppearanceMode::system) << int(S::noPreference) << false;
        QTest::newRow("system, dark desktop")
            << int(AppearanceMode::system) << int(S::dark) << true;
        QTest::newRow("system, light desktop")
            << int(AppearanceMode::system) << int(S::light) << false;
        QTest::newRow("light on a dark desktop")
            << int(AppearanceMode::light) << int(S::dark) << false;
        QTest::newRow("dark on a light desktop")
            << int(AppearanceMode::dark) << int(S::light) << true;
    }
    void appearanceFollowsTheChoiceAndTheDesktop() {
        QFETCH(int, mode);
        QFETCH(int, desktop);
        TempStore store;
        auto settings = store.makeSettings();
        FakeDesktop preferences;
        // Written before Appearance exists, so the result rests on what its constructor reads and
        // not on a signal.
        preferences.scheme = DesktopPreferences::ColorScheme(desktop);
        settings->setAppearance(AppearanceMode::Value(mode));
        Appearance appearance(*settings, preferences);
        QTEST(appearance.isDark(), "dark");
    }

    void appearanceChangesLive() {
        TempStore store;
        auto settings = store.makeSettings();
        FakeDesktop desktop;
        // No mode is chosen first: the steps below count on fresh settings following the desktop.
        Appearance appearance(*settings, desktop);
        QSignalSpy dark(&appearance, &Appearance::darkChanged);
        QSignalSpy motion(&appearance, &Appearance::reduceMotionChanged);

        desktop.set(DesktopPreferences::ColorScheme::dark, false);
        QCOMPARE(appearance.isDark(), true);
        settings->setAppearance(AppearanceMode::light);
        QCOMPARE(appearance.isDark(), false);
        // A desktop change does not override a forced choice.
        desktop.set(DesktopPreferences::ColorScheme::light, true);
        // Leaves the desktop dark behind the forced light choice, for the return to system below.
        // Reduced motion stays true, so this is no second change of it.
        desktop.set(DesktopPreferences::ColorScheme::dark, true);
        QCOMPARE(appearance.isDark(), false);
        settings->setAppearance(AppearanceMode::system);
        QCOMPARE(appearance.isDark(), true);
        // Dark with the desktop, light by choice, dark again on return to system: three changes.
        // The two desktop changes under the forced choice add none.
        QCOMPARE(dark.count(), 3);
        QCOMPARE(appearance.reduceMotion(), true);
        // Reduced motion went false, true, true, which is one change.
        QCOMPARE(motion.count(), 1);
    }
};

// These models need no windows, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestShellModels)
#include "tst_shellmodels.moc"
