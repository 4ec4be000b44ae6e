#pragma once

#include "updateclient.h"

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

// What the check and the download share: how a request is made and how its failure is named.
namespace UpdateRequests {
// A GET that gives up when no data arrives for `timeoutMs`; cached copies are never used.
QNetworkReply* get(QNetworkAccessManager& network, const QUrl& url, int timeoutMs);
// The problem a finished reply reports; none when it succeeded.
UpdateProblem problemOf(const QNetworkReply& reply);
// The system's words for a network problem; nothing for the others, which say it all.
QString detailOf(const QNetworkReply& reply);
// Stops a reply without reporting to anyone: its signals are cut first.
void discard(QNetworkReply* reply);
} // namespace UpdateRequests
