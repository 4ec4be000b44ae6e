/*
 * Counts, hashes and writes each chunk as it arrives, then checks the transfer, the length, the
 * hash and the closing of the file, in that order, and renames last. A failure once the transfer
 * has begun goes through fail(), which deletes the partial file before reporting. m_reply is set
 * only while the transfer runs and tells the destructor whether there is something left to clean
 * up.
 */
#include "packagedownload.h"

#include "updaterequests.h"

#include <QNetworkReply>

PackageDownload::PackageDownload(QNetworkAccessManager& network, const UpdateFeed& feed,
                                 QString partialPath, QString finalPath, int timeoutMs,
                                 std::function<void(qint64)> progress,
                                 std::function<void(UpdateDownloadResult)> done)
    : m_feed(feed)
    , m_partial(std::move(partialPath))
    , m_finalPath(std::move(finalPath))
    , m_progress(std::move(progress))
    , m_done(std::move(done)) {
    // Truncated, since each download starts from its first byte, whatever an earlier one left.
    if (!m_partial.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // Reported on a later turn, as every other outcome.
        const QString detail = m_partial.errorString();
        QMetaObject::invokeMethod(
            this,
            [this, detail] {
                report({UpdateProblem::fileError, detail});
            },
            Qt::QueuedConnection);
        return;
    }
    m_reply = UpdateRequests::get(network, m_feed.url, timeoutMs);
    connect(m_reply, &QNetworkReply::readyRead, this, &PackageDownload::read);
    connect(m_reply, &QNetworkReply::finished, this, &PackageDownload::finish);
}

PackageDownload::~PackageDownload() {
    if (m_reply) {
        UpdateRequests::discard(m_reply);
        m_partial.remove();
    }
}

bool PackageDownload::read() {
    // Never more than the feed's length: a longer package is wrong however it ends.
    const QByteArray chunk = m_reply->read(m_feed.size + 1 - m_received);
    // With a size of 100 and 90 bytes received, at most 11 are read; a total of 101 fails before
    // the chunk is hashed or written.
    m_received += chunk.size();
    if (m_received > m_feed.size) {
        fail(UpdateProblem::sizeMismatch);
        return false;
    }
    m_hash.addData(chunk);
    if (m_partial.write(chunk) != chunk.size()) {
        fail(UpdateProblem::fileError, m_partial.errorString());
        return false;
    }
    m_progress(m_received);
    return true;
}

void PackageDownload::finish() {
    // After a failure this object may be gone: touch nothing.
    if (m_reply->bytesAvailable() > 0 && !read())
        return;
    QNetworkReply* reply = m_reply;
    // Deleted later, as this runs inside the reply's own signal and the reply is still read below.
    reply->deleteLater();
    // Cleared before the rename: the QFile then carries the final name, and a destructor that
    // still saw a reply would delete the finished package.
    m_reply.clear();
    if (const auto problem = UpdateRequests::problemOf(*reply); problem != UpdateProblem::none) {
        fail(problem, UpdateRequests::detailOf(*reply));
        return;
    }
    if (m_received != m_feed.size) {
        fail(UpdateProblem::sizeMismatch);
        return;
    }
    if (m_hash.result() != m_feed.sha256) {
        fail(UpdateProblem::checksumMismatch);
        return;
    }
    m_partial.close();
    // Closing flushes the last buffered bytes, so a full disk may show only here. The rename fails
    // when the final path is already taken.
    if (m_partial.error() != QFileDevice::NoError || !m_partial.rename(m_finalPath)) {
        fail(UpdateProblem::fileError, m_partial.errorString());
        return;
    }
    report({UpdateProblem::none, {}});
}

void PackageDownload::fail(UpdateProblem problem, const QString& detail) {
    UpdateRequests::discard(m_reply);
    m_reply.clear();
    m_partial.remove();
    report({problem, detail});
}

void PackageDownload::report(UpdateDownloadResult result) {
    // The receiver may delete this object.
    const auto done = std::move(m_done);
    done(std::move(result));
}
