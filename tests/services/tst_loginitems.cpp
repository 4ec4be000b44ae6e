// Launch at login through the autostart folder, against temporary folders.
#include "loginitemservice.h"
#include "readonlyfolder.h"
#include "xdgautostart.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <system_error>

using Status = LoginItemPlatform::Status;
// Lets Status be a column of test data, which is carried in a QVariant. It has to stand outside
// the unnamed namespace.
Q_DECLARE_METATYPE(Status)

namespace {
// A home of its own: the autostart folder (not made yet), a folder on the program search path,
// and the desktop's answers recorded.
struct Desktop {
    // Declared first because members are initialised in order, and searchPath is built from it.
    QTemporaryDir root;
    QStringList searchPath{root.filePath(QStringLiteral("bin"))};
    QSet<QString> installed; // names findProgram knows besides the search path
    bool startSucceeds = true;
    // Each entry is the program followed by its arguments, noted even when the start is made to
    // fail.
    QList<QStringList> started;
    QStringList openedFolders;

    QString folder() const { return root.filePath(QStringLiteral("config/autostart")); }

    // An executable file at `relative`, made with its folders.
    QString makeProgram(const QString& relative) const {
        // Returns the absolute path, which the tests pass on as the running program's own.
        const QString path = root.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("#!/bin/sh\nexit 0\n");
        file.close();
        // Without an executable bit, findExecutable would pass over the file.
        file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeGroup |
                            QFile::ExeOther);
        return path;
    }

    // The three functions keep a pointer to this Desktop, so it has to outlive the XdgAutostart
    // made from them. The tests declare it first for that reason.
    XdgAutostart::Environment environment(const QString& executable,
                                          const QStringList& desktops = {}) {
        XdgAutostart::Environment env;
        env.folder = folder();
        env.executable = executable;
        env.desktops = desktops;
        // Names in the installed set are answered without a file behind them: "gnome-tweaks" gives
        // /usr/bin/gnome-tweaks. Other names are looked for in the temporary bin folder only, so
        // what is installed on the machine running the test does not matter.
        env.findProgram = [this](const QString& name) {
            if (installed.contains(name))
                return QStringLiteral("/usr/bin/") + name;
            return QStandardPaths::findExecutable(name, searchPath);
        };
        env.startProgram = [this](const QString& program, const QStringList& arguments) {
            // Noted before the result is given, so a test can tell a failed attempt from none at
            // all.
            started.append(QStringList{program} + arguments);
            return startSucceeds;
        };
        env.openFolder = [this](const QString& path) { openedFolders.append(path); };
        return env;
    }

    void writeEntry(const QByteArray& contents) const {
        QDir().mkpath(folder());
        // The same file name the autostart code uses, so this entry is the one it reads and
        // replaces.
        QFile file(folder() + QLatin1Char('/') + XdgAutostart::fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
};

// The entry's Exec line as written, and whether desktop-file-validate accepts the entry.
QString execLine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Takes the first Exec line and cuts only the five characters of "Exec=", leaving quotes and
    // escapes as they stand in the file.
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("Exec="))
            return QString::fromUtf8(line.mid(5));
    }
    return {};
}

QString validationProblems(const QString& path) {
    QProcess validate;
    // Messages on the error channel are read together with the normal output.
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(QStringLiteral("desktop-file-validate"), {path});
    // Also false when the tool could not be started, so a machine without it fails the test
    // instead of passing unchecked.
    if (!validate.waitForFinished(10000))
        return QStringLiteral("desktop-file-validate did not run");
    const QString output = QString::fromUtf8(validate.readAll()).trimmed();
    // An empty string means accepted. A message counts as a problem even when the exit code is 0.
    return validate.exitCode() == 0 && output.isEmpty() ? QString() : output;
}

// A platform whose registration waits for the user's approval, as a sandboxed desktop's does.
class ApprovalPlatform final : public LoginItemPlatform {
public:
    // Open to the test, which sets it to play the desktop's later decision.
    Status current = Status::notRegistered;
    std::optional<QString> setRegistered(bool registered) override {
        // Asking to be registered succeeds but leads only to the waiting state.
        current = registered ? Status::requiresApproval : Status::notRegistered;
        return std::nullopt;
    }
    Status status() override { return current; }
    bool canOpenSettings() override { return false; }
    void openSettings() override {}
};
} // namespace

class TestLoginItems : public QObject {
    Q_OBJECT

private slots:
    void enableWritesAnEntryThatStartsThisProgram_data() {
        QTest::addColumn<QString>("executable"); // relative to the home
        QTest::addColumn<QStringList>("alsoOnPath");
        // Installed on the search path, it is still written by its path: a login session may
        // search another one.
        QTest::newRow("installed") << "bin/tovani" << QStringList();
        QTest::newRow("run from its build folder") << "build/src/app/tovani" << QStringList();
        // Looking up plain "tovani" would find bin/tovani here, so the entry has to lead to the
        // one in the build folder.
        QTest::newRow("another tovani on the path") << "build/tovani" << QStringList{"bin/tovani"};
        QTest::newRow("a folder with spaces and quotes")
            << "my \"best\" build/tovani" << QStringList();
        // A dollar sign and one backslash, both of which need escaping inside a quoted Exec
        // argument.
        QTest::newRow("a folder with a dollar and a backslash") << "a$b\\c/tovani" << QStringList();
        // A percent sign begins a field code in an Exec line, so the %U in this folder's name must
        // not be read as a list of URLs.
        QTest::newRow("a folder with percent signs") << "100%/%U %%/tovani" << QStringList();
        // The entry's reader trims a leading form feed, which its writer leaves bare.
        QTest::newRow("installed under a name starting with a form feed")
            << "bin/\ftovani" << QStringList();
    }
    void enableWritesAnEntryThatStartsThisProgram() {
        QFETCH(QString, executable);
        QFETCH(QStringList, alsoOnPath);
        Desktop desktop;
        const QString program = desktop.makeProgram(executable);
        for (const QString& other : alsoOnPath)
            desktop.makeProgram(other);
        XdgAutostart autostart(desktop.environment(program));
        // Neither the entry nor its folder exists yet, and that reads as off, not as an error.
        QCOMPARE(autostart.status(), Status::notRegistered);

        // No value means success; a string would be the reason for the failure.
        QCOMPARE(autostart.setRegistered(true), std::nullopt);
        // The status is read from the entry just written, so this also checks that what was
        // escaped on writing is understood on reading.
        QCOMPARE(autostart.status(), Status::enabled);
        const QString entry = autostart.entryPath();
        QCOMPARE(entry, desktop.folder() + QStringLiteral("/app.tovani.Tovani.desktop"));
        // The format has no valid spelling for a control character, though desktops read it.
        const bool spellable = std::none_of(program.begin(), program.end(), [](QChar c) {
            // Of the rows above, only the one with the form feed has such a character, so only
            // that one goes without the validator.
            return c.category() == QChar::Other_Control;
        });
        const QString problems = spellable ? validationProblems(entry) : QString();
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
        // By its absolute path (quoted where it needs to be), read back as this very program.
        const QString exec = execLine(entry);
        QVERIFY2(exec.startsWith(QLatin1Char('/')) || exec.startsWith(QLatin1String("\"/")),
                 qPrintable(exec));
        QVERIFY2(exec.contains(QFileInfo(program).fileName()), qPrintable(exec));

        // Disabling removes the entry; disabling again has nothing to do.
        QCOMPARE(autostart.setRegistered(false), std::nullopt);
        QVERIFY(!QFile::exists(entry));
        QCOMPARE(autostart.status(), Status::notRegistered);
        // Success although the file is already gone: the wanted state is reached either way.
        QCOMPARE(autostart.setRegistered(false), std::nullopt);
    }

    void statusReadsTheEntry_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<Status>("status");
        // A complete entry except for its command, so each row below differs only in what it adds.
        const QByteArray head = "[Desktop Entry]\nType=Application\nName=Tovani\n";
        // A bare name is looked up on the search path, where it leads to this very program.
        QTest::newRow("ours by name") << head + "Exec=tovani\n" << Status::enabled;
        // Only the first word decides whose entry it is; the arguments after it do not count.
        QTest::newRow("ours with arguments") << head + "Exec=tovani --quiet %U\n"
                                             << Status::enabled;
        QTest::newRow("switched on for GNOME")
            << head + "Exec=tovani\nX-GNOME-Autostart-enabled=true\n"
            << Status::enabled;
        // Hidden and GNOME's own key each switch the entry off, although its command is ours.
        QTest::newRow("hidden") << head + "Exec=tovani\nHidden=true\n" << Status::notRegistered;
        QTest::newRow("switched off for GNOME")
            << head + "Exec=tovani\nX-GNOME-Autostart-enabled=false\n"
            << Status::notRegistered;
        QTest::newRow("another program") << head + "Exec=/usr/bin/true\n" << Status::notRegistered;
        // The program here is sh. That our name appears among its arguments does not make the
        // entry ours.
        QTest::newRow("another program by name") << head + "Exec=sh -c tovani\n"
                                                 << Status::notRegistered;
        QTest::newRow("no command") << head << Status::notRegistered;
        // The quote never closes, so there is no command to compare.
        QTest::newRow("unbalanced quotes") << head + "Exec=\"tovani\n" << Status::notRegistered;
        // The key stands outside the [Desktop Entry] group, so it is no command of the entry.
        QTest::newRow("no group") << QByteArray("Exec=tovani\n") << Status::notRegistered;
        QTest::newRow("not a desktop entry")
            << QByteArray("\x01\x02 binary") << Status::notRegistered;
    }
    void statusReadsTheEntry() {
        QFETCH(QByteArray, contents);
        Desktop desktop;
        // Placed in the bin folder, the only one on the search path, so that "Exec=tovani" in the
        // rows resolves to it.
        XdgAutostart autostart(desktop.environment(desktop.makeProgram("bin/tovani")));
        desktop.writeEntry(contents);
        QTEST(autostart.status(), "status");
        // Enabling replaces whatever was there under our name.
        QCOMPARE(autostart.setRegistered(true), std::nullopt);
        // Holds for every row: a hidden, foreign or unreadable entry is switched on just like one
        // that was already ours.
        QCOMPARE(autostart.status(), Status::enabled);
    }

    void aReadOnlyFolderFailsWithItsReason_data() {
        QTest::addColumn<bool>("folderExists");
        QTest::addColumn<bool>("entryExists");
        // In the user's language, as the program gets it: from Qt's file classes, or from the
        // C library through std::filesystem when the folder has to be made.
        QTest::addColumn<QString>("reason");
        // Built at run time, since the wording depends on the locale. The same refusal may be
        // worded differently by the two sources.
        const QString fromQt = qt_error_string(EACCES);
        const QString fromFilesystem =
            QString::fromStdString(std::make_error_code(std::errc::permission_denied).message());
        QTest::newRow("folder without entry") << true << false << fromQt;
        QTest::newRow("folder with our entry") << true << true << fromQt;
        // Only "config" exists and is read-only, so making "autostart" inside it is what fails.
        QTest::newRow("no folder, read-only parent") << false << false << fromFilesystem;
    }
    void aReadOnlyFolderFailsWithItsReason() {
        QFETCH(bool, folderExists);
        QFETCH(bool, entryExists);
        QFETCH(QString, reason);
        Desktop desktop;
        XdgAutostart autostart(desktop.environment(desktop.makeProgram("bin/tovani")));
        // Written while the folder still allows it, since this row tests removing the entry.
        if (entryExists)
            QCOMPARE(autostart.setRegistered(true), std::nullopt);
        // Makes the autostart folder itself, or just its parent for the row where the folder is
        // missing.
        QDir().mkpath(folderExists ? desktop.folder() : QFileInfo(desktop.folder()).path());
        const Status before = autostart.status();

        // Comes after everything the test has to write, and stays in scope through the checks
        // below.
        ReadOnlyFolder readOnly(folderExists ? desktop.folder()
                                             : QFileInfo(desktop.folder()).path());
        // With an entry the attempt is to remove it, without one to write it. Removing a file
        // needs write permission on its folder, so both are refused.
        QCOMPARE(autostart.setRegistered(!entryExists), std::optional(reason));
        // A failed change leaves the status as it was: enabled with the entry, notRegistered
        // without.
        QCOMPARE(autostart.status(), before);
        // Nothing half-written is left behind.
        if (folderExists)
            QCOMPARE(QDir(desktop.folder()).entryList(QDir::Files | QDir::Hidden),
                     entryExists ? QStringList{XdgAutostart::fileName} : QStringList());
    }

    void openSettings_data() {
        QTest::addColumn<QStringList>("desktops");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<bool>("startSucceeds");
        QTest::addColumn<QStringList>("started"); // the last program started, with arguments
        QTest::addColumn<bool>("folderOpened");
        // The two KDE rows expect the same page from whichever of the two program names is
        // installed.
        QTest::newRow("KDE Plasma 6")
            << QStringList{"KDE"} << QStringList{"systemsettings"} << true
            << QStringList{"/usr/bin/systemsettings", "kcm_autostart"} << false;
        QTest::newRow("KDE Plasma 5")
            << QStringList{"KDE"} << QStringList{"systemsettings5"} << true
            << QStringList{"/usr/bin/systemsettings5", "kcm_autostart"} << false;
        QTest::newRow("XFCE") << QStringList{"XFCE"} << QStringList{"xfce4-session-settings"}
                              << true << QStringList{"/usr/bin/xfce4-session-settings"} << false;
        // The desktop names are tried in turn: "ubuntu" has no settings program of its own, so
        // GNOME's is used.
        QTest::newRow("GNOME with Tweaks, in a derivative's session")
            << QStringList{"ubuntu", "GNOME"} << QStringList{"gnome-tweaks"} << true
            << QStringList{"/usr/bin/gnome-tweaks"} << false;
        QTest::newRow("GNOME without Tweaks")
            << QStringList{"GNOME"} << QStringList() << true << QStringList() << true;
        // An installed program of a desktop that is not running is not started; the folder is
        // shown instead.
        QTest::newRow("another desktop's settings only")
            << QStringList{"GNOME"} << QStringList{"xfce4-session-settings"} << true
            << QStringList() << true;
        // Tweaks is installed, but no desktop name points to it, so it is left alone.
        QTest::newRow("no desktop named")
            << QStringList() << QStringList{"gnome-tweaks"} << true << QStringList() << true;
        // The failed start is recorded, and the folder is opened after it as the fallback.
        QTest::newRow("settings that do not start")
            << QStringList{"GNOME"} << QStringList{"gnome-tweaks"} << false
            << QStringList{"/usr/bin/gnome-tweaks"} << true;
    }
    void openSettings() {
        QFETCH(QStringList, desktops);
        QFETCH(QStringList, installed);
        QFETCH(bool, startSucceeds);
        QFETCH(QStringList, started);
        QFETCH(bool, folderOpened);
        Desktop desktop;
        desktop.installed = QSet<QString>(installed.begin(), installed.end());
        desktop.startSucceeds = startSucceeds;
        XdgAutostart autostart(desktop.environment(desktop.makeProgram("bin/tovani"), desktops));
        // True in every row, even with no settings program, because the folder can be shown.
        QVERIFY(autostart.canOpenSettings());
        autostart.openSettings();
        // Only the last start is compared, and an empty list stands for no start at all.
        QCOMPARE(desktop.started.isEmpty() ? QStringList() : desktop.started.last(), started);
        // The whole list is compared, so opening the folder twice would fail as well.
        QCOMPARE(desktop.openedFolders,
                 folderOpened ? QStringList{desktop.folder()} : QStringList());
        // The folder shown exists.
        if (folderOpened)
            QVERIFY(QFileInfo(desktop.folder()).isDir());
    }

    void serviceReadsTheRegistrationAfterEveryChange() {
        Desktop desktop;
        XdgAutostart autostart(desktop.environment(desktop.makeProgram("bin/tovani")));
        LoginItemService service(autostart);
        QSignalSpy changed(&service, &LoginItemService::statusChanged);
        // The service reports success as an empty string, where the platform gives no value.
        QCOMPARE(service.setEnabled(true), QString());
        QVERIFY(service.isEnabled());
        QVERIFY(!service.requiresApproval());
        QCOMPARE(changed.count(), 1);

        // The user removes the entry behind the program's back: the next reading says so.
        QFile::remove(autostart.entryPath());
        // No signal is waited for: asking the service is enough to get the state of the file as it
        // is now.
        QVERIFY(!service.isEnabled());

        QDir().mkpath(desktop.folder());
        ReadOnlyFolder readOnly(desktop.folder());
        // The reason comes through the service unchanged, from the same read-only refusal as in
        // the test above.
        QCOMPARE(service.setEnabled(true), qt_error_string(EACCES));
        QVERIFY(!service.isEnabled());
        // One more than before: the entry's removal and the failed attempt together raise a single
        // change.
        QCOMPARE(changed.count(), 2);
    }

    void approvalIsNeitherEnabledNorOff() {
        ApprovalPlatform platform;
        LoginItemService service(platform);
        QSignalSpy changed(&service, &LoginItemService::statusChanged);
        // Waiting for approval is no failure, so no reason is returned.
        QCOMPARE(service.setEnabled(true), QString());
        QVERIFY(!service.isEnabled());
        QVERIFY(service.requiresApproval());
        // Passed on from the platform, which has no settings to open.
        QVERIFY(!service.canOpenLoginItemsSettings());
        // The desktop's later answer is passed on.
        platform.current = Status::enabled;
        // Told after the new status is in place, so whoever reads it in response gets enabled.
        platform.statusChanged();
        // The first came from asking for registration, the second from the platform's own report.
        QCOMPARE(changed.count(), 2);
        QVERIFY(service.isEnabled());
    }
};

QTEST_GUILESS_MAIN(TestLoginItems)
#include "tst_loginitems.moc"
