#pragma once

#include "appidentity.h"
#include "updateclient.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class BundleInfo;
class Clock;
class FileOpener;
class UpdatePreferences;

using UpdateClientMaker = std::function<std::unique_ptr<UpdateClient>(const UpdateClientConfig&)>;

struct UpdaterDependencies {
    const BundleInfo& bundle;
    UpdatePreferences& preferences;
    // Called once, and only when the bundle configures updates; none leaves updates off.
    UpdateClientMaker makeClient;
    FileOpener& opener;
    const Clock& clock;
    QString downloadFolder;
};

// Software updates: checks the signed feed that the bundle information names, by hand and
// automatically (a minute after start-up, then at most once a day), offers a newer build,
// downloads and verifies it, and hands it to the desktop to open. The update window is a view
// of this model. Without a feed address and a public key nothing starts and nothing is sent.
class UpdaterService : public QObject {
    Q_OBJECT

    Q_PROPERTY(bool isAvailable READ isAvailable CONSTANT)
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)
    Q_PROPERTY(bool automaticChecksEnabled READ automaticChecksEnabled WRITE
                   setAutomaticChecksEnabled NOTIFY automaticChecksEnabledChanged)
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(QString currentVersion READ currentVersion CONSTANT)
    Q_PROPERTY(QString offeredVersion READ offeredVersion NOTIFY offerChanged)
    Q_PROPERTY(QString notes READ notes NOTIFY offerChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(QString downloadedFile READ downloadedFile NOTIFY downloadedFileChanged)

public:
    // What the update window shows.
    enum class Phase {
        idle,        // nothing to show
        checking,    // a check runs
        upToDate,    // "You're up to date."
        available,   // a newer build is offered: offeredVersion, notes
        downloading, // progress runs from 0 to 1
        downloaded,  // verified and saved as downloadedFile
        failed,      // errorText says what went wrong
    };
    Q_ENUM(Phase)

    static constexpr double firstCheckDelay = 60;
    static constexpr double checkInterval = 24 * 60 * 60;
    // The timer re-reads the clock at least this often, so time spent asleep counts.
    static constexpr double longestTimerWait = 60 * 60;

    explicit UpdaterService(UpdaterDependencies deps, QObject* parent = nullptr);
    ~UpdaterService() override;

    bool isAvailable() const { return m_client != nullptr; }
    bool canCheckForUpdates() const;
    bool automaticChecksEnabled() const;
    // Notifies even when nothing changes, and when updates are off (then it stores nothing).
    void setAutomaticChecksEnabled(bool enabled);
    Phase phase() const { return m_phase; }
    QString currentVersion() const { return m_identity.version(); }
    // "1.2 (57)"
    QString offeredVersion() const;
    QString notes() const { return m_offer.notes; }
    double progress() const { return m_progress; }
    QString errorText() const { return m_errorText; }
    QString downloadedFile() const { return m_downloadedFile; }

    // A check the user asked for: asks for the window, then checks, unless a check or a
    // download already runs (the window then shows that one).
    Q_INVOKABLE void checkForUpdates();
    // Downloads the offered build.
    Q_INVOKABLE void download();
    // The window was closed or "Later" chosen: stops a running check or download and shows
    // nothing more until the next check.
    Q_INVOKABLE void dismiss();
    // Hands the verified download to the desktop.
    Q_INVOKABLE void openDownloaded();

    // When the next automatic check is due (seconds since the epoch); none while they are off.
    std::optional<double> nextAutomaticCheck() const;
    // What the timer calls: checks when one is due, and sets the timer for the next.
    void runDueCheck();
    const QTimer& automaticTimer() const { return m_timer; }

signals:
    void canCheckForUpdatesChanged();
    void automaticChecksEnabledChanged();
    void phaseChanged();
    void offerChanged();
    void progressChanged();
    void errorTextChanged();
    void downloadedFileChanged();
    // Bring Tovani forward and show the update window.
    void windowRequested();

private:
    void beginCheck();
    void checkFinished(const UpdateCheckResult& result);
    void downloadFinished(const QString& target, const UpdateDownloadResult& result);
    void removeStalePartialDownload();
    void scheduleAutomaticCheck();
    void setPhase(Phase phase);
    void setProgress(double progress);
    void setErrorText(const QString& text);
    void fail(const QString& text);
    QString downloadTarget() const;

    AppIdentity m_identity;
    UpdatePreferences& m_preferences;
    FileOpener& m_opener;
    const Clock& m_clock;
    QString m_downloadFolder;
    std::unique_ptr<UpdateClient> m_client;
    qint64 m_currentBuild = 1;
    double m_launchTime = 0;
    QTimer m_timer;

    Phase m_phase = Phase::idle;
    // The window shows this check's result: the user asked, or an offer was announced.
    bool m_shown = false;
    UpdateFeed m_offer;
    double m_progress = 0;
    QString m_errorText;
    QString m_downloadedFile;
};
