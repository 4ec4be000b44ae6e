/*
 * Sets up the GET requests, sorts a reply's error into the few problems that are told apart, and
 * ends replies that nobody waits for any more.
 */
#include "updaterequests.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

QNetworkReply* UpdateRequests::get(QNetworkAccessManager& network, const QUrl& url, int timeoutMs) {
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Tovani"));
    return network.get(request);
}

UpdateProblem UpdateRequests::problemOf(const QNetworkReply& reply) {
    switch (reply.error()) {
    case QNetworkReply::NoError:
        return UpdateProblem::none;
    // Our own stops are never reported, so a cancelled reply is the transfer timeout's.
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        return UpdateProblem::timedOut;
    default:
        // Everything else lands here, including a server's error status, and only this case
        // carries errorString() as its detail.
        return UpdateProblem::network;
    }
}

QString UpdateRequests::detailOf(const QNetworkReply& reply) {
    return problemOf(reply) == UpdateProblem::network ? reply.errorString() : QString();
}

void UpdateRequests::discard(QNetworkReply* reply) {
    if (!reply)
        return;
    // abort() emits the reply's finished signal, so the connections must be cut before it.
    // deleteLater() leaves the object alive until control returns to the event loop, which allows
    // a call from one of its own handlers.
    reply->disconnect();
    reply->abort();
    reply->deleteLater();
}
