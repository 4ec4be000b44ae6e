/*
 * Runs the update cycle as a state machine: a check, started by the user or by the timer, leads to
 * an offer, the offer to a download, and the download to a file that can be opened. The client
 * works asynchronously and its callbacks move the phase on. m_shown decides whether a result
 * reaches the user or ends quietly in idle. The times and the partial file's path go into the
 * preferences before the work they describe starts, so the next launch can rely on them. A null
 * client means updates are off.
 */
#include "updaterservice.h"

#include "clock.h"
#include "diagnostics.h"
#include "fileopener.h"
#include "updatepreferences.h"
#include "updateproblemtext.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace {
const QString partialSuffix = QStringLiteral(".part");

// The package's name from its address, reduced to characters that are safe in a file name.
QString packageFileName(const QUrl& url) {
    // Decoding comes first, so "my%20app.deb" turns into "my app.deb" and then "my_app.deb".
    QString name = url.fileName(QUrl::FullyDecoded);
    for (QChar& c : name) {
        const bool plain =
            c.unicode() < 128 && (c.isLetterOrNumber() || QStringLiteral("._-+~").contains(c));
        if (!plain)
            c = QLatin1Char('_');
    }
    // Leading dots would make a hidden file, or with ".." name the parent folder; that name ends
    // up empty and takes the fallback.
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name.isEmpty() ? QStringLiteral("tovani-update") : name;
}
} // namespace

UpdaterService::UpdaterService(UpdaterDependencies deps, QObject* parent)
    : QObject(parent)
    , m_identity(deps.bundle)
    , m_preferences(deps.preferences)
    , m_opener(deps.opener)
    , m_clock(deps.clock)
    , m_downloadFolder(std::move(deps.downloadFolder))
    , m_launchTime(deps.clock.now()) {
    m_timer.setSingleShot(true);
    // Coarse timing is enough, since runDueCheck() reads the clock itself and sets the timer again
    // when it is woken early.
    m_timer.setTimerType(Qt::VeryCoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, &UpdaterService::runDueCheck);
    // Comes before the early returns, so a leftover file is removed even when updates are off by
    // now.
    removeStalePartialDownload();
    if (!m_identity.updatesConfigured())
        return;
    // The timeout is not given here and keeps its default of 30 seconds.
    m_client = deps.makeClient({*m_identity.updateFeedURL(), *m_identity.updatePublicKey()});
    if (!m_client)
        return;
    bool isNumber = false;
    const qint64 build = m_identity.build().toLongLong(&isNumber);
    m_currentBuild = isNumber ? build : AppIdentity::fallbackBuild.toLongLong();
    scheduleAutomaticCheck();
}

UpdaterService::~UpdaterService() = default;

bool UpdaterService::canCheckForUpdates() const {
    return isAvailable() && m_phase != Phase::checking && m_phase != Phase::downloading;
}

bool UpdaterService::automaticChecksEnabled() const {
    return isAvailable() && m_preferences.automaticChecksEnabled();
}

void UpdaterService::setAutomaticChecksEnabled(bool enabled) {
    if (isAvailable()) {
        m_preferences.setAutomaticChecksEnabled(enabled);
        // Turning checks off leaves no due time, which stops the timer; turning them on sets it.
        scheduleAutomaticCheck();
    }
    emit automaticChecksEnabledChanged();
}

QString UpdaterService::offeredVersion() const {
    // Build 0 is the value of an offer never filled in.
    if (m_offer.build == 0)
        return {};
    return QStringLiteral("%1 (%2)").arg(m_offer.version).arg(m_offer.build);
}

void UpdaterService::checkForUpdates() {
    if (!isAvailable())
        return;
    // Set even when an automatic check is already running, so that its result is shown as well.
    m_shown = true;
    emit windowRequested();
    if (canCheckForUpdates())
        beginCheck();
}

void UpdaterService::beginCheck() {
    // Stamped at the start, so a check that fails also counts and the next automatic one waits a
    // full day. scheduleAutomaticCheck() below reads this stamp.
    m_preferences.setLastCheckTime(m_clock.now());
    setErrorText({});
    setProgress(0);
    setPhase(Phase::checking);
    scheduleAutomaticCheck();
    m_client->check([this](const UpdateCheckResult& result) { checkFinished(result); });
}

void UpdaterService::checkFinished(const UpdateCheckResult& result) {
    if (result.problem != UpdateProblem::none) {
        Diagnostics::log(QStringLiteral("update check failed: ") +
                         UpdateProblemText::logReason(result.problem, result.detail));
        if (m_shown)
            fail(UpdateProblemText::plainText(result.problem));
        else
            setPhase(Phase::idle);
        return;
    }
    if (result.feed.build <= m_currentBuild) {
        Diagnostics::log(QStringLiteral("update check: up to date"));
        setPhase(m_shown ? Phase::upToDate : Phase::idle);
        return;
    }
    m_offer = result.feed;
    emit offerChanged();
    Diagnostics::log(QStringLiteral("update check: %1 available").arg(offeredVersion()));
    // Found on its own, each version asks for the window once.
    const bool announce = !m_shown && m_offer.build > m_preferences.announcedBuild();
    if (!m_shown && !announce) {
        setPhase(Phase::idle);
        return;
    }
    m_shown = true;
    // The record never goes down: if build 60 was announced and a check by hand offers 58, it
    // stays at 60. Offers found by hand are recorded too, so the timer does not announce them
    // again.
    m_preferences.setAnnouncedBuild(std::max(m_offer.build, m_preferences.announcedBuild()));
    // The phase changes before the window is asked for, so the window finds the offer in place.
    setPhase(Phase::available);
    if (announce)
        emit windowRequested();
}

// A name counts as free only if neither it nor its partial file exists. With "tool.tar.gz" taken,
// the next try is "tool.tar (2).gz", as only the last extension is split off.
QString UpdaterService::downloadTarget() const {
    const QFileInfo name(packageFileName(m_offer.url));
    const QDir folder(m_downloadFolder);
    QString target = folder.filePath(name.fileName());
    // Never over a file the user has: the first free "name (n).ext".
    for (int n = 2; QFileInfo::exists(target) || QFileInfo::exists(target + partialSuffix); ++n) {
        const QString suffix =
            name.suffix().isEmpty() ? QString() : QLatin1Char('.') + name.suffix();
        target = folder.filePath(
            QStringLiteral("%1 (%2)%3").arg(name.completeBaseName()).arg(n).arg(suffix));
    }
    return target;
}

// A run that ended during a download (killed, or the computer switched off) left its partial
// file; only a file of the download folder that this program recorded as its own is removed.
void UpdaterService::removeStalePartialDownload() {
    const QString recorded = m_preferences.partialDownload();
    if (recorded.isEmpty())
        return;
    const QFileInfo partial(recorded);
    // The removal stands last in the condition, so it runs only after the suffix and the folder
    // have matched.
    if (recorded.endsWith(partialSuffix) &&
        partial.absolutePath() == QFileInfo(m_downloadFolder).absoluteFilePath() &&
        QFile::remove(recorded))
        Diagnostics::log(QStringLiteral("update download: removed %1, left by a download that "
                                        "did not finish")
                             .arg(partial.fileName()));
    // Cleared whether or not a file was removed, so a record is tried only once.
    m_preferences.setPartialDownload({});
}

void UpdaterService::download() {
    // Also stops a second call, because the first has already moved the phase to downloading.
    if (m_phase != Phase::available)
        return;
    QDir().mkpath(m_downloadFolder);
    const QString target = downloadTarget();
    // Recorded before the client can create the file; a run killed at any later point then leaves
    // a path for the next launch to clean up.
    m_preferences.setPartialDownload(target + partialSuffix);
    setProgress(0);
    setPhase(Phase::downloading);
    m_client->download(
        m_offer, target + partialSuffix, target,
        [this](qint64 received) { setProgress(double(received) / double(m_offer.size)); },
        [this, target](const UpdateDownloadResult& result) { downloadFinished(target, result); });
}

void UpdaterService::downloadFinished(const QString& target, const UpdateDownloadResult& result) {
    // Renamed or deleted by now, either way.
    m_preferences.setPartialDownload({});
    const QString name = QFileInfo(target).fileName();
    if (result.problem == UpdateProblem::none) {
        Diagnostics::log(QStringLiteral("update download: verified ") + name);
        // Set ahead of the phase, so whoever reacts to downloaded can already read the path.
        m_downloadedFile = target;
        emit downloadedFileChanged();
        setProgress(1);
        setPhase(Phase::downloaded);
        return;
    }
    const QString reason = UpdateProblemText::logReason(result.problem, result.detail);
    if (UpdateProblemText::rejectsDownload(result.problem))
        Diagnostics::log(QStringLiteral("update download rejected: %1; file deleted").arg(reason));
    else
        Diagnostics::log(QStringLiteral("update download failed: ") + reason);
    fail(UpdateProblemText::plainText(result.problem));
}

void UpdaterService::dismiss() {
    if (!isAvailable())
        return;
    m_client->cancel();
    // A cancelled download never reaches downloadFinished(), so the record has to be cleared here.
    m_preferences.setPartialDownload({});
    m_shown = false;
    setErrorText({});
    setProgress(0);
    setPhase(Phase::idle);
}

void UpdaterService::openDownloaded() {
    if (m_phase == Phase::downloaded)
        m_opener.open(m_downloadedFile);
}

std::optional<double> UpdaterService::nextAutomaticCheck() const {
    if (!automaticChecksEnabled())
        return std::nullopt;
    // Launched at 1000 with a last check at 500, the later of 1060 and 86900 wins: 86900. A last
    // check more than a day old leaves the minute after launch.
    double due = m_launchTime + firstCheckDelay;
    // A last check "in the future" was stamped by a wrong clock: it must not hold checks off.
    if (const auto last = m_preferences.lastCheckTime(); last && *last <= m_clock.now())
        due = std::max(due, *last + checkInterval);
    return due;
}

void UpdaterService::runDueCheck() {
    const auto due = nextAutomaticCheck();
    if (due && m_clock.now() >= *due) {
        // beginCheck() sets the timer itself, hence the return.
        if (m_phase == Phase::idle) {
            beginCheck();
            return;
        }
        // The window shows a check, an offer or a download: leave it be, and look again in a
        // day.
        m_preferences.setLastCheckTime(m_clock.now());
    }
    scheduleAutomaticCheck();
}

void UpdaterService::scheduleAutomaticCheck() {
    const auto due = nextAutomaticCheck();
    if (!due) {
        m_timer.stop();
        return;
    }
    // An overdue check gives a wait of 0, and one a day away is cut to an hour, after which
    // runDueCheck() finds nothing due and comes back here.
    const double wait = std::clamp(*due - m_clock.now(), 0.0, longestTimerWait);
    // Rounded up, so that a remaining fraction of a millisecond does not become a zero wait that
    // fires too soon.
    m_timer.start(int(std::ceil(wait * 1000)));
}

void UpdaterService::setPhase(Phase phase) {
    if (phase == m_phase)
        return;
    // Read before m_phase changes, since the answer depends on it. Going from idle to checking
    // notifies; from available to idle does not.
    const bool could = canCheckForUpdates();
    m_phase = phase;
    emit phaseChanged();
    if (canCheckForUpdates() != could)
        emit canCheckForUpdatesChanged();
}

void UpdaterService::setProgress(double progress) {
    // Receiving more bytes than the feed announced still shows as 1.
    progress = std::clamp(progress, 0.0, 1.0);
    if (progress == m_progress)
        return;
    // A tenth of a percent is the finest step a window shows; the ends are always announced.
    if (std::abs(progress - m_progress) < 0.001 && progress != 0.0 && progress != 1.0)
        return;
    // Skipped steps leave m_progress alone, so they add up: after 0.5, the values 0.5004 and
    // 0.5008 are dropped and 0.5012 is announced.
    m_progress = progress;
    emit progressChanged();
}

void UpdaterService::setErrorText(const QString& text) {
    if (text == m_errorText)
        return;
    m_errorText = text;
    emit errorTextChanged();
}

void UpdaterService::fail(const QString& text) {
    // The text goes first, so that it is ready when the failed phase is announced.
    setErrorText(text);
    setPhase(Phase::failed);
}
