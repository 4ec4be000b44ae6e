/*
 * Collects a reply in memory up to a limit and reports either the whole body or a problem, never
 * part of a body. m_reply is cleared before each report, so the destructor finds a transfer to
 * discard only when the fetch is dropped early.
 */
#include "smallfetch.h"

#include "updaterequests.h"

#include <QNetworkReply>

SmallFetch::SmallFetch(QNetworkAccessManager& network, const QUrl& url, qint64 limit, int timeoutMs,
                       std::function<void(Result)> done)
    : m_reply(UpdateRequests::get(network, url, timeoutMs))
    , m_limit(limit)
    , m_done(std::move(done)) {
    connect(m_reply, &QNetworkReply::readyRead, this, &SmallFetch::read);
    connect(m_reply, &QNetworkReply::finished, this, &SmallFetch::finish);
}

SmallFetch::~SmallFetch() {
    UpdateRequests::discard(m_reply);
}

void SmallFetch::read() {
    // Reads at most one byte past the limit: with a limit of 10 and 8 bytes held, up to 3 are
    // taken, and 11 prove the body too large.
    m_body += m_reply->read(m_limit + 1 - m_body.size());
    if (m_body.size() <= m_limit)
        return;
    UpdateRequests::discard(m_reply);
    m_reply.clear();
    report({UpdateProblem::feedTooLarge, {}, false, {}});
}

void SmallFetch::finish() {
    QNetworkReply* reply = m_reply;
    reply->deleteLater();
    m_reply.clear();
    Result result;
    result.problem = UpdateRequests::problemOf(*reply);
    if (result.problem == UpdateProblem::none) {
        // Some bytes may still be unread when the reply finishes, so the limit is tested again.
        m_body += reply->readAll();
        if (m_body.size() > m_limit)
            result.problem = UpdateProblem::feedTooLarge;
        else
            result.body = std::move(m_body);
    } else {
        result.detail = UpdateRequests::detailOf(*reply);
        result.notFound = reply->error() == QNetworkReply::ContentNotFoundError;
    }
    report(std::move(result));
}

void SmallFetch::report(Result result) {
    // The receiver may delete this object.
    const auto done = std::move(m_done);
    done(std::move(result));
}
