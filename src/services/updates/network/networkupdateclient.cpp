/*
 * Runs a check as a chain: fetch the feed, fetch its signature, verify, parse; the first step that
 * fails ends it, and finishCheck hands over the result. A download is one object that reports for
 * itself. Starting either kind of work cancels both, and finished work leaves its pointer before
 * the caller hears, so the caller may start again from its callback.
 */
#include "networkupdateclient.h"

#include "feeddocument.h"
#include "feedsignature.h"
#include "packagedownload.h"
#include "smallfetch.h"

namespace {
// The suffix goes on the path alone, so a query stays behind it: "/feed.json?c=1" becomes
// "/feed.json.sig?c=1".
QUrl signatureUrl(QUrl feed) {
    feed.setPath(feed.path() + QStringLiteral(".sig"));
    return feed;
}
} // namespace

NetworkUpdateClient::NetworkUpdateClient(UpdateClientConfig config, QObject* parent)
    : QObject(parent)
    , m_config(std::move(config)) {}

// Defined here, where SmallFetch and PackageDownload are complete types, as deleting them through
// unique_ptr needs.
NetworkUpdateClient::~NetworkUpdateClient() = default;

void NetworkUpdateClient::check(std::function<void(UpdateCheckResult)> done) {
    cancel();
    m_checkDone = std::move(done);
    m_fetch = std::make_unique<SmallFetch>(m_network, m_config.feedUrl, maxFeedBytes,
                                           m_config.timeoutMs, [this](SmallFetch::Result feed) {
                                               if (feed.problem != UpdateProblem::none) {
                                                   finishCheck({feed.problem, feed.detail, {}});
                                                   return;
                                               }
                                               feedFetched(feed.body);
                                           });
}

void NetworkUpdateClient::feedFetched(const QByteArray& feed) {
    // Called from within the feed's fetch: it is deleted once this turn of the event loop is
    // over.
    m_fetch.release()->deleteLater();
    m_fetch = std::make_unique<SmallFetch>(
        m_network, signatureUrl(m_config.feedUrl), maxFeedBytes, m_config.timeoutMs,
        [this, feed](SmallFetch::Result signature) {
            // Asked first, because a result marked not found also carries a problem and would be
            // reported as that one.
            if (signature.notFound) {
                finishCheck({UpdateProblem::signatureMissing, {}, {}});
                return;
            }
            if (signature.problem != UpdateProblem::none) {
                finishCheck({signature.problem, signature.detail, {}});
                return;
            }
            // Nothing of the feed is read before its signature holds.
            const UpdateProblem trust =
                FeedSignature::verify(feed, signature.body, m_config.publicKey);
            if (trust != UpdateProblem::none) {
                finishCheck({trust, {}, {}});
                return;
            }
            const auto parsed = FeedDocument::parse(feed);
            if (!parsed) {
                finishCheck({UpdateProblem::feedMalformed, {}, {}});
                return;
            }
            finishCheck({UpdateProblem::none, {}, *parsed});
        });
}

void NetworkUpdateClient::finishCheck(UpdateCheckResult result) {
    if (m_fetch)
        m_fetch.release()->deleteLater();
    // Moved to a local first: a new check from within the callback resets m_checkDone, which would
    // destroy the function while it runs.
    const auto done = std::move(m_checkDone);
    done(std::move(result));
}

void NetworkUpdateClient::download(const UpdateFeed& feed, const QString& partialPath,
                                   const QString& finalPath, std::function<void(qint64)> progress,
                                   std::function<void(UpdateDownloadResult)> done) {
    cancel();
    m_download = std::make_unique<PackageDownload>(
        m_network, feed, partialPath, finalPath, m_config.timeoutMs, std::move(progress),
        [this, done = std::move(done)](UpdateDownloadResult result) {
            // Released before the caller hears, so that a cancel or a new download from the
            // callback does not delete the object whose code is still running.
            m_download.release()->deleteLater();
            done(std::move(result));
        });
}

// Drops running work without calling its callback; a download in progress also deletes its partial
// file.
void NetworkUpdateClient::cancel() {
    m_fetch.reset();
    m_download.reset();
    m_checkDone = nullptr;
}
