#pragma once

#include "updateclient.h"

#include <QCryptographicHash>
#include <QFile>
#include <QObject>
#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;

// Streams the offered package into a partial file, hashing as it goes, and gives it its final
// name only when its length and SHA-256 are the feed's. Nothing unverified keeps a name.
class PackageDownload : public QObject {
    Q_OBJECT

public:
    // Starts at once; `done` is called once, unless this object is destroyed first, which
    // stops the transfer and deletes the partial file.
    PackageDownload(QNetworkAccessManager& network, const UpdateFeed& feed, QString partialPath,
                    QString finalPath, int timeoutMs, std::function<void(qint64)> progress,
                    std::function<void(UpdateDownloadResult)> done);
    ~PackageDownload() override;

private:
    // False when it failed the download.
    bool read();
    void finish();
    void fail(UpdateProblem problem, const QString& detail = QString());
    void report(UpdateDownloadResult result);

    QPointer<QNetworkReply> m_reply;
    UpdateFeed m_feed;
    QFile m_partial;
    QString m_finalPath;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
    qint64 m_received = 0;
    std::function<void(qint64)> m_progress;
    std::function<void(UpdateDownloadResult)> m_done;
};
