// The update model over a fake client: what the window sees, what is logged, when automatic
// checks run (on an injected clock) and what is kept between launches.
#include "updaterfixture.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {
using Phase = UpdaterService::Phase;
using namespace UpdaterTesting;
using Fixture = UpdaterFixture;
// Seconds, the unit of the injected clock. Kept as double so that sums with the clock's time need
// no conversion.
constexpr double day = 24 * 60 * 60;
constexpr double hour = 60 * 60;
} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data only fills the
// table for the test of the same name. Every test, and every row of a table, builds its own
// Fixture, so no clock, folder or log carries over from one to the next.
class TestUpdaterService : public QObject {
    Q_OBJECT

private slots:
    void notStartedWithoutConfiguration_data();
    void notStartedWithoutConfiguration();
    void userCheckOutcomes_data();
    void userCheckOutcomes();
    void userAskingDuringAnAutomaticCheckSeesItsResult();
    void automaticSchedule_data();
    void automaticSchedule();
    void automaticChecksRunDailyAndSilently();
    void automaticChecksFollowTheirSetting();
    void automaticOfferAsksForTheWindowOncePerVersion();
    void automaticCheckLeavesAShownResultAlone();
    void downloadOutcomes_data();
    void downloadOutcomes();
    void downloadTakesAFreeSafeName_data();
    void downloadTakesAFreeSafeName();
    void aDownloadCutShortIsCleanedUpAtTheNextStart_data();
    void aDownloadCutShortIsCleanedUpAtTheNextStart();
    void dismissStopsTheWork();
};

// clientsMade tells the two kinds of refusal apart: 0 means the configuration was turned down
// before the client factory was called, 1 means the factory ran and returned no client.
void TestUpdaterService::notStartedWithoutConfiguration_data() {
    QTest::addColumn<QJsonObject>("bundle");
    QTest::addColumn<bool>("moduleLoads");
    QTest::addColumn<int>("clientsMade");

    // Each row spoils one entry of a configuration that otherwise works, so a refusal can only
    // come from that entry.
    QJsonObject noFeed = configured();
    noFeed.remove(AppIdentity::updateFeedKey);
    QJsonObject noKey = configured();
    noKey.remove(AppIdentity::updatePublicKeyKey);
    QJsonObject ftpFeed = configured();
    // A well-formed address in every respect but its scheme.
    ftpFeed[AppIdentity::updateFeedKey] = "ftp://tovani.app/feed.json";

    QTest::newRow("no feed address") << noFeed << true << 0;
    QTest::newRow("no public key") << noKey << true << 0;
    QTest::newRow("feed address not http") << ftpFeed << true << 0;
    // The configuration is complete here, so the factory is called once; it counts the call before
    // returning a null pointer.
    QTest::newRow("network module missing") << configured() << false << 1;
}

void TestUpdaterService::notStartedWithoutConfiguration() {
    QFETCH(QJsonObject, bundle);
    QFETCH(bool, moduleLoads);
    QFETCH(int, clientsMade);

    Fixture f(bundle, moduleLoads);
    QCOMPARE(f.clientsMade, clientsMade);
    UpdaterService& updater = *f.service;
    QVERIFY(!updater.isAvailable());
    QVERIFY(!updater.canCheckForUpdates());
    QVERIFY(!updater.automaticChecksEnabled());
    QVERIFY(!updater.nextAutomaticCheck());
    QVERIFY(!updater.automaticTimer().isActive());

    // The spies are attached after construction, so they count only what the calls below cause.
    QSignalSpy automatic(&updater, &UpdaterService::automaticChecksEnabledChanged);
    QSignalSpy window(&updater, &UpdaterService::windowRequested);
    // The request is refused but still announced: a listener that reads the value again on the
    // signal gets false.
    updater.setAutomaticChecksEnabled(true);
    QCOMPARE(automatic.count(), 1);
    QVERIFY(!updater.automaticChecksEnabled());
    QVERIFY(!QFile::exists(f.preferencesPath()));

    // Neither way into a check may do anything. runAt calls runDueCheck directly, so even without
    // a running timer a check that was due within two days would start here. The client count
    // staying the same shows that the factory is not tried again.
    updater.checkForUpdates();
    f.runAt(2 * day);
    QCOMPARE(window.count(), 0);
    QCOMPARE(updater.phase(), Phase::idle);
    QCOMPARE(f.clientsMade, clientsMade);
}

// The installed build is 56, and found() gives every offer the version text 1.2. Each row names
// the one line expected in the log and the text for the window, which are worded separately.
void TestUpdaterService::userCheckOutcomes_data() {
    QTest::addColumn<UpdateCheckResult>("result");
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("errorText");
    QTest::addColumn<QString>("offered");

    QTest::newRow("newer build") << found(57) << Phase::available
                                 << "update check: 1.2 (57) available" << QString() << "1.2 (57)";
    QTest::newRow("same build") << found(56) << Phase::upToDate << "update check: up to date"
                                << QString() << QString();
    // This offer calls itself 1.2, above the installed 1.1, and is still not an update: the build
    // number decides, and 12 is below 56.
    QTest::newRow("older build") << found(12) << Phase::upToDate << "update check: up to date"
                                 << QString() << QString();
    QTest::newRow("signature does not match")
        << UpdateCheckResult{UpdateProblem::signatureMismatch, {}, {}} << Phase::failed
        << "update check failed: signature does not match"
        << "The update information couldn't be verified, so Tovani ignored it." << QString();
    // The detail from the network layer goes to the log line only; the text for the user leaves it
    // out.
    QTest::newRow("server unreachable")
        << UpdateCheckResult{UpdateProblem::network, "Connection refused", {}} << Phase::failed
        << "update check failed: network error (Connection refused)"
        << "Tovani couldn't reach the update server. Check your connection and try again."
        << QString();
}

void TestUpdaterService::userCheckOutcomes() {
    QFETCH(UpdateCheckResult, result);
    QFETCH(Phase, phase);
    QFETCH(QString, line);
    QFETCH(QString, errorText);
    QFETCH(QString, offered);

    Fixture f;
    UpdaterService& updater = *f.service;
    // The factory must receive the feed address and key exactly as the bundle holds them.
    QCOMPARE(f.config.feedUrl, QUrl(feedUrl));
    QCOMPARE(f.config.publicKey, key);
    QVERIFY(updater.canCheckForUpdates());
    QCOMPARE(updater.currentVersion(), QStringLiteral("1.1 (56)"));
    QSignalSpy window(&updater, &UpdaterService::windowRequested);
    QSignalSpy canCheck(&updater, &UpdaterService::canCheckForUpdatesChanged);

    // The window is asked for as soon as the user asks, before there is an answer, so it can show
    // the checking phase.
    updater.checkForUpdates();
    QCOMPARE(window.count(), 1);
    QCOMPARE(f.client->checks, 1);
    QCOMPARE(updater.phase(), Phase::checking);
    QVERIFY(!updater.canCheckForUpdates());

    // No event loop runs between the answer and the comparisons, so the service has to finish its
    // handling within this call.
    f.client->answerCheck(result);
    QCOMPARE(updater.phase(), phase);
    QCOMPARE(f.log, QStringList{line});
    QCOMPARE(updater.errorText(), errorText);
    QCOMPARE(updater.offeredVersion(), offered);
    QVERIFY(updater.canCheckForUpdates());
    // Two changes: to false when the check began and back to true when it ended, whether it
    // succeeded or failed.
    QCOMPARE(canCheck.count(), 2);
    QCOMPARE(window.count(), 1);
}

// A user's request joins a check already on its way instead of starting a second one. The check
// then stops being silent: "up to date" stays as the phase, where a purely automatic check would
// go back to idle.
void TestUpdaterService::userAskingDuringAnAutomaticCheckSeesItsResult() {
    Fixture f;
    QSignalSpy window(f.service.get(), &UpdaterService::windowRequested);
    // A first launch has its automatic check due after 60 seconds, so this starts one.
    f.runAt(60);
    QCOMPARE(f.client->checks, 1);
    QCOMPARE(window.count(), 0);

    f.service->checkForUpdates();
    QCOMPARE(window.count(), 1);
    QCOMPARE(f.client->checks, 1);
    f.client->answerCheck(found(56));
    QCOMPARE(f.service->phase(), Phase::upToDate);
}

// The next check is due a day after the last, but no sooner than a minute after start-up. Checked
// 7200 s before the launch gives 86400 - 7200 = 79200 s after it; checked 172800 s before is
// overdue and gives 60.
void TestUpdaterService::automaticSchedule_data() {
    QTest::addColumn<double>("lastCheck"); // after the launch; NaN: never checked
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<double>("due"); // after the launch; NaN: none

    const double never = std::nan("");
    QTest::newRow("first launch: a minute after start-up") << never << true << 60.0;
    QTest::newRow("checked two hours ago: a day after that") << -2 * hour << true << day - 2 * hour;
    QTest::newRow("checked two days ago: a minute after start-up") << -2 * day << true << 60.0;
    // Adding a day to this stamp would give 97200 s. A stamp later than the clock is not believed,
    // so a clock once set wrong cannot hold checks back.
    QTest::newRow("last check stamped in the future: a minute after start-up")
        << 3 * hour << true << 60.0;
    QTest::newRow("automatic checks off") << never << false << never;
}

void TestUpdaterService::automaticSchedule() {
    QFETCH(double, lastCheck);
    QFETCH(bool, enabled);
    QFETCH(double, due);

    // The fixture has already started a service with empty preferences. The values are stored
    // next, and the relaunch then builds a second service that reads them. The clock stands still
    // in between, so times relative to now are also relative to the new launch.
    Fixture f;
    if (!std::isnan(lastCheck))
        f.preferences->setLastCheckTime(f.clock.now() + lastCheck);
    f.preferences->setAutomaticChecksEnabled(enabled);
    f.relaunch();

    const QTimer& timer = f.service->automaticTimer();
    // NaN is unequal to everything, itself included, so the "none" rows have to be recognised with
    // isnan and cannot go through the comparison below.
    if (std::isnan(due)) {
        QVERIFY(!f.dueAfterLaunch());
        QVERIFY(!timer.isActive());
        return;
    }
    QCOMPARE(f.dueAfterLaunch(), due);
    QVERIFY(timer.isActive());
    // The timer takes milliseconds and waits no longer than the cap, even when the check is
    // further off: a due time of 60 s gives 60000, while 79200 s gives the capped wait.
    QCOMPARE(timer.interval(), int(std::min(due, UpdaterService::longestTimerWait) * 1000));
}

void TestUpdaterService::automaticChecksRunDailyAndSilently() {
    Fixture f;
    UpdaterService& updater = *f.service;
    QSignalSpy window(&updater, &UpdaterService::windowRequested);

    // One second early nothing may happen; the check starts exactly when it is due.
    f.runAt(59);
    QCOMPARE(f.client->checks, 0);
    f.runAt(60);
    QCOMPARE(f.client->checks, 1);
    // The time is recorded when the check starts, before any answer, so the next one is already
    // set for 60 + 86400 = 86460 s after the launch.
    QCOMPARE(f.preferences->lastCheckTime(), f.clock.now());
    QCOMPARE(f.dueAfterLaunch(), 60 + day);
    // Woken at least hourly, to notice time spent asleep.
    QCOMPARE(updater.automaticTimer().interval(), int(UpdaterService::longestTimerWait * 1000));

    // Silent means that the phase returns to idle and the window is not asked for; the outcome is
    // still logged.
    f.client->answerCheck(found(56));
    QCOMPARE(updater.phase(), Phase::idle);
    QCOMPARE(f.log, QStringList{"update check: up to date"});

    f.runAt(60 + day - 1);
    QCOMPARE(f.client->checks, 1);
    f.runAt(60 + day);
    QCOMPARE(f.client->checks, 2);
    // A failed automatic check is as quiet as a successful one: the error appears in the log and
    // leaves no text for the window.
    f.client->answerCheck({UpdateProblem::timedOut, {}, {}});
    QCOMPARE(updater.phase(), Phase::idle);
    QCOMPARE(updater.errorText(), QString());
    QCOMPARE(f.log.last(),
             QStringLiteral("update check failed: the server did not answer in time"));
    QCOMPARE(window.count(), 0);

    // A check the user asks for counts as the day's check.
    f.runAt(60 + day + hour);
    // The next check moves to a day after this one, 3600 s later than the daily rhythm alone would
    // put it.
    f.userCheck(found(56));
    QCOMPARE(f.dueAfterLaunch(), 60 + 2 * day + hour);
}

void TestUpdaterService::automaticChecksFollowTheirSetting() {
    Fixture f;
    UpdaterService& updater = *f.service;
    QVERIFY(updater.automaticChecksEnabled());
    QSignalSpy changed(&updater, &UpdaterService::automaticChecksEnabledChanged);

    // Turning the setting off stops the timer, and runDueCheck must respect it too, since runAt
    // calls that without the timer.
    updater.setAutomaticChecksEnabled(false);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!updater.automaticTimer().isActive());
    f.runAt(2 * day);
    QCOMPARE(f.client->checks, 0);

    // Kept in its own file, for the next launch.
    f.reopenPreferences();
    // The relaunch hands the new service whatever preferences object the fixture holds at that
    // moment, so the reopening has to come first for the value to be read back from the file.
    f.relaunch();
    QVERIFY(!f.service->automaticChecksEnabled());
    f.service->setAutomaticChecksEnabled(true);
    QVERIFY(f.service->automaticTimer().isActive());
    // Counted from the relaunch. No check has ever run, so turning the setting back on makes one
    // due a minute after this start.
    f.runAt(60);
    QCOMPARE(f.client->checks, 1);
}

// An offer found automatically opens the window once. The same build found again is only logged,
// and the builds already shown are remembered in the preferences file.
void TestUpdaterService::automaticOfferAsksForTheWindowOncePerVersion() {
    Fixture f;
    QSignalSpy window(f.service.get(), &UpdaterService::windowRequested);
    f.runAt(60);
    f.client->answerCheck(found(57));
    QCOMPARE(window.count(), 1);
    QCOMPARE(f.service->phase(), Phase::available);
    QCOMPARE(f.service->notes(), QStringLiteral("Faster start."));
    // Needed before the next round: while an offer is on show, a due automatic check does not
    // contact the server.
    f.service->dismiss();

    f.runAt(60 + day);
    f.client->answerCheck(found(57));
    QCOMPARE(window.count(), 1);
    QCOMPARE(f.service->phase(), Phase::idle);
    QCOMPARE(f.log.last(), QStringLiteral("update check: 1.2 (57) available"));

    // Build 58 also calls itself 1.2, so it counts as new by its build and not by its version
    // text.
    f.runAt(60 + 2 * day);
    f.client->answerCheck(found(58));
    QCOMPARE(window.count(), 2);
    f.service->dismiss();

    // Also after a restart.
    f.clock.advance(3 * day);
    f.reopenPreferences();
    f.relaunch();
    // The relaunch destroyed the service that the first spy was watching, so the new one needs a
    // spy of its own.
    QSignalSpy windowAfterRestart(f.service.get(), &UpdaterService::windowRequested);
    f.runAt(60);
    f.client->answerCheck(found(58));
    QCOMPARE(windowAfterRestart.count(), 0);
}

void TestUpdaterService::automaticCheckLeavesAShownResultAlone() {
    Fixture f;
    // An hour in, the automatic check is overdue and starts here. The user's check then joins it,
    // which is why the client has counted one check and not two.
    f.runAt(hour);
    f.userCheck(found(57));
    QCOMPARE(f.service->phase(), Phase::available);

    // The day's check falls due while the offer is on show. It is skipped without touching the
    // phase, and the schedule still moves on by a day: from 90000 s to 176400 s after the launch.
    f.runAt(hour + day);
    QCOMPARE(f.client->checks, 1);
    QCOMPARE(f.service->phase(), Phase::available);
    QCOMPARE(f.dueAfterLaunch(), hour + 2 * day);
}

// Rows differ by what became of the file. A checksum or size that does not match is logged as a
// rejection with the file deleted, while network and file errors are logged as failures with their
// detail.
void TestUpdaterService::downloadOutcomes_data() {
    QTest::addColumn<UpdateDownloadResult>("result");
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("errorText");

    // Both mismatches give the user the same text; only the log says which one it was.
    const QString rejected =
        QStringLiteral("The download didn't match the published update, so Tovani deleted it.");
    // A default-constructed result stands for success.
    QTest::newRow("verified") << UpdateDownloadResult{} << Phase::downloaded
                              << "update download: verified tovani_1.2_amd64.deb" << QString();
    QTest::newRow("wrong checksum")
        << UpdateDownloadResult{UpdateProblem::checksumMismatch, {}} << Phase::failed
        << "update download rejected: checksum does not match; file deleted" << rejected;
    QTest::newRow("wrong size") << UpdateDownloadResult{UpdateProblem::sizeMismatch, {}}
                                << Phase::failed
                                << "update download rejected: size does not match; file deleted"
                                << rejected;
    QTest::newRow("interrupted")
        << UpdateDownloadResult{UpdateProblem::network, "Host unreachable"} << Phase::failed
        << "update download failed: network error (Host unreachable)"
        << "Tovani couldn't reach the update server. Check your connection and try again.";
    QTest::newRow("cannot write")
        << UpdateDownloadResult{UpdateProblem::fileError, "Permission denied"} << Phase::failed
        << "update download failed: cannot save the file (Permission denied)"
        << "Tovani couldn't save the download in your download folder.";
}

void TestUpdaterService::downloadOutcomes() {
    QFETCH(UpdateDownloadResult, result);
    QFETCH(Phase, phase);
    QFETCH(QString, line);
    QFETCH(QString, errorText);

    Fixture f;
    UpdaterService& updater = *f.service;
    // download() needs an offer to work on, so a check has to find one first. Its log line is then
    // cleared so that the single line compared below is the download's.
    f.userCheck(found(57));
    f.log.clear();
    updater.download();
    QCOMPARE(updater.phase(), Phase::downloading);
    QVERIFY(!updater.canCheckForUpdates());
    const QString target = QDir(f.downloads()).filePath(QStringLiteral("tovani_1.2_amd64.deb"));
    QCOMPARE(f.client->pendingDownload->finalPath, target);
    // The data goes to a .part name beside the final one, so an unfinished file never bears the
    // package's own name.
    QCOMPARE(f.client->pendingDownload->partialPath, target + QStringLiteral(".part"));
    QCOMPARE(f.client->pendingDownload->feed, offer(57));

    QSignalSpy progress(&updater, &UpdaterService::progressChanged);
    // The offer is 1000 bytes long, so 250 is a quarter and 500 gives 0.5. The repeated 250
    // changes nothing and sends no signal, which leaves two signals for three reports.
    f.client->pendingDownload->progress(250);
    f.client->pendingDownload->progress(250);
    f.client->pendingDownload->progress(500);
    QCOMPARE(updater.progress(), 0.5);
    QCOMPARE(progress.count(), 2);

    // The record exists while the download runs, so that the next start can find the file if this
    // one ends early.
    QCOMPARE(f.preferences->partialDownload(), target + QStringLiteral(".part"));
    f.client->answerDownload(result);
    // Renamed or deleted: nothing is left to clean up.
    QCOMPARE(f.preferences->partialDownload(), QString());
    QCOMPARE(updater.phase(), phase);
    QCOMPARE(f.log, QStringList{line});
    QCOMPARE(updater.errorText(), errorText);
    QVERIFY(updater.canCheckForUpdates());
    // Called after failures too, where it must open nothing.
    updater.openDownloaded();
    if (phase == Phase::downloaded) {
        QCOMPARE(updater.downloadedFile(), target);
        QCOMPARE(f.opener.opened, QStringList{target});
    } else {
        QCOMPARE(updater.downloadedFile(), QString());
        QCOMPARE(f.opener.opened, QStringList());
    }
}

// The name comes from the last part of the address, cleaned, then numbered until neither it nor
// its .part file exists.
void TestUpdaterService::downloadTakesAFreeSafeName_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("name");

    const QString deb = QStringLiteral("https://tovani.app/download/tovani_1.2_amd64.deb");
    QTest::newRow("the package's own name") << deb << QStringList() << "tovani_1.2_amd64.deb";
    // The number goes before the extension, so the file is still recognised as a package.
    QTest::newRow("never over the user's file")
        << deb << QStringList{"tovani_1.2_amd64.deb"} << "tovani_1.2_amd64 (2).deb";
    // Number 2 is taken although only its .part exists, so the search goes on to 3.
    QTest::newRow("nor over a partial file")
        << deb << QStringList{"tovani_1.2_amd64.deb", "tovani_1.2_amd64 (2).deb.part"}
        << "tovani_1.2_amd64 (3).deb";
    // The path is a bare slash, which leaves no last part to use, so a fixed name steps in.
    QTest::newRow("an address without a name")
        << "https://tovani.app/" << QStringList() << "tovani-update";
    // Decoded, the path is ../../.bashrc. Only what follows the last slash is kept and its leading
    // dot is dropped, so the file can neither leave the download folder nor be hidden.
    QTest::newRow("encoded slashes and a leading dot")
        << "https://tovani.app/..%2F..%2F.bashrc" << QStringList() << "bashrc";
    // The space and the line feed each become an underscore, the second one just before .deb.
    QTest::newRow("spaces and control characters")
        << "https://tovani.app/tovani%20update%0A.deb" << QStringList() << "tovani_update_.deb";
}

void TestUpdaterService::downloadTakesAFreeSafeName() {
    QFETCH(QString, url);
    QFETCH(QStringList, existing);
    QFETCH(QString, name);

    Fixture f;
    // The fixture only names this folder; it has to exist before files can be placed in it.
    QVERIFY(QDir().mkpath(f.downloads()));
    for (const QString& file : existing) {
        // Opening for writing creates an empty file, which is enough: a name is taken whatever the
        // file holds.
        QFile taken(QDir(f.downloads()).filePath(file));
        QVERIFY(taken.open(QIODevice::WriteOnly));
    }
    f.userCheck({UpdateProblem::none, {}, offer(57, url)});
    f.service->download();
    QCOMPARE(f.client->pendingDownload->finalPath, QDir(f.downloads()).filePath(name));
}

void TestUpdaterService::aDownloadCutShortIsCleanedUpAtTheNextStart_data() {
    QTest::addColumn<QString>("recorded"); // relative to the test's folder; empty: ours
    QTest::addColumn<bool>("removed");
    QTest::newRow("its own partial file") << QString() << true;
    // Only what this program wrote: a hand-edited record names nothing else to delete.
    QTest::newRow("a record outside the download folder")
        << QStringLiteral("elsewhere/tovani_1.2_amd64.deb.part") << false;
    // The right folder but no .part ending, so this could be a finished package that the user
    // wants to keep.
    QTest::newRow("a record of a file not partial")
        << QStringLiteral("Downloads/tovani_1.2_amd64.deb") << false;
}

// The program ended during a download (killed, or the computer switched off): the partial file
// it left is removed at the next start, and the next download takes the package's own name
// rather than "(2)".
void TestUpdaterService::aDownloadCutShortIsCleanedUpAtTheNextStart() {
    QFETCH(QString, recorded);
    QFETCH(bool, removed);
    Fixture f;
    f.userCheck(found(57));
    f.service->download();
    // download() has just recorded this path. The rows with a path of their own replace both the
    // record and the file to be created.
    QString partial = f.client->pendingDownload->partialPath;
    if (!recorded.isEmpty()) {
        partial = f.dir.filePath(recorded);
        f.preferences->setPartialDownload(partial);
    }
    QVERIFY(QDir().mkpath(QFileInfo(partial).absolutePath()));
    QFile cut(partial);
    QVERIFY(cut.open(QIODevice::WriteOnly));
    cut.write("half a package");
    // Closing writes the buffered text out, so the file is complete on disk before the restart
    // looks for it.
    cut.close();
    // Another program's partial file beside it is left alone.
    QFile others(QDir(f.downloads()).filePath(QStringLiteral("film.mkv.part")));
    QVERIFY(others.open(QIODevice::WriteOnly));
    others.close();

    // From here the log holds only what the restart writes: one line for a removal, none when the
    // record is refused.
    f.log.clear();
    f.reopenPreferences();
    f.relaunch();
    QCOMPARE(QFile::exists(partial), !removed);
    QVERIFY(others.exists());
    QCOMPARE(f.log.size(), removed ? 1 : 0);
    // The record is dropped in every row, also when the file stays, so a refused path is not
    // looked at again at later starts.
    QCOMPARE(f.preferences->partialDownload(), QString());
    if (removed) {
        f.userCheck(found(57));
        f.service->download();
        QCOMPARE(f.client->pendingDownload->finalPath,
                 QDir(f.downloads()).filePath(QStringLiteral("tovani_1.2_amd64.deb")));
    }
}

// dismiss() cancels the client's work in both busy phases and leaves the service ready for another
// check.
void TestUpdaterService::dismissStopsTheWork() {
    Fixture f;
    UpdaterService& updater = *f.service;
    updater.checkForUpdates();
    updater.dismiss();
    QCOMPARE(f.client->cancels, 1);
    QCOMPARE(updater.phase(), Phase::idle);
    QVERIFY(updater.canCheckForUpdates());

    // A full check right after a cancelled one shows that the cancelled check leaves nothing
    // behind that blocks it.
    f.userCheck(found(57));
    updater.download();
    f.client->pendingDownload->progress(500);
    updater.dismiss();
    QCOMPARE(f.client->cancels, 2);
    QCOMPARE(updater.phase(), Phase::idle);
    // Progress had reached 0.5 and must not show up in the next download.
    QCOMPARE(updater.progress(), 0.0);
    QVERIFY(updater.canCheckForUpdates());
}

// Runs the tests with an event loop but without a GUI application, so no display is needed. The
// moc include after it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestUpdaterService)
#include "tst_updaterservice.moc"
