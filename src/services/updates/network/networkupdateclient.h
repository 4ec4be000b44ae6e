/*
 * Holds the work in progress through owning pointers, so that resetting a pointer stops the work
 * behind it, and shares one network manager between all requests.
 */
#pragma once

#include "updateclient.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <memory>

class PackageDownload;
class SmallFetch;

// The update client over HTTP(S): one check or one download at a time.
class NetworkUpdateClient final : public QObject, public UpdateClient {
    Q_OBJECT

public:
    explicit NetworkUpdateClient(UpdateClientConfig config, QObject* parent = nullptr);
    ~NetworkUpdateClient() override;

    void check(std::function<void(UpdateCheckResult)> done) override;
    void download(const UpdateFeed& feed, const QString& partialPath, const QString& finalPath,
                  std::function<void(qint64)> progress,
                  std::function<void(UpdateDownloadResult)> done) override;
    void cancel() override;

private:
    void feedFetched(const QByteArray& feed);
    void finishCheck(UpdateCheckResult result);

    UpdateClientConfig m_config;
    // Declared before the work that uses it: members are destroyed in reverse order, so a fetch or
    // download ends while the manager still exists.
    QNetworkAccessManager m_network;
    std::unique_ptr<SmallFetch> m_fetch;
    std::unique_ptr<PackageDownload> m_download;
    std::function<void(UpdateCheckResult)> m_checkDone;
};
