#pragma once

#include "updatefeed.h"

#include <QString>
#include <QUrl>
#include <QtPlugin>
#include <functional>
#include <memory>

// Why a check or a download did not give what was asked for.
enum class UpdateProblem {
    none,
    network,           // the server could not be reached or answered with an error
    timedOut,          // nothing arrived for too long
    feedTooLarge,      // the feed or its signature exceeds the size limit
    feedMalformed,     // the signed feed is not a feed
    signatureMissing,  // there is no signature beside the feed
    signatureMismatch, // the signature is not the feed's under this program's key
    keyInvalid,        // this program's public key is not an Ed25519 key
    sizeMismatch,      // the download's length differs from the feed's
    checksumMismatch,  // the download's SHA-256 differs from the feed's
    fileError,         // the download could not be written or renamed
};

struct UpdateCheckResult {
    UpdateProblem problem = UpdateProblem::none;
    QString detail;  // the system's words for a network or file problem
    UpdateFeed feed; // the verified feed, when there is no problem
};

struct UpdateDownloadResult {
    UpdateProblem problem = UpdateProblem::none;
    QString detail;
};

struct UpdateClientConfig {
    QUrl feedUrl;
    QString publicKey;      // base64, as the bundle information holds it
    int timeoutMs = 30'000; // longest wait for the next data from the server
};

// Fetches and verifies what a signed update feed offers. Everything runs on the calling
// thread's event loop and never blocks it; each `done` is called once, later, unless the work
// is cancelled first.
class UpdateClient {
public:
    static constexpr qint64 maxFeedBytes = 64 * 1024;

    virtual ~UpdateClient() = default;

    // Fetches the feed and, beside it, its signature (the feed's address with ".sig" appended
    // to its path); gives the feed only when the signature verifies against the public key.
    virtual void check(std::function<void(UpdateCheckResult)> done) = 0;
    // Streams the package into `partialPath`, then checks its size and SHA-256 against the
    // feed and renames it to `finalPath`. On any problem the partial file is deleted.
    // `progress` gets the bytes received so far.
    virtual void download(const UpdateFeed& feed, const QString& partialPath,
                          const QString& finalPath, std::function<void(qint64)> progress,
                          std::function<void(UpdateDownloadResult)> done) = 0;
    // Stops a running check or download (deleting a partial file); its `done` is not called.
    virtual void cancel() = 0;
};

// The entry point of the separately loaded network module.
class UpdateClientFactory {
public:
    virtual ~UpdateClientFactory() = default;
    virtual std::unique_ptr<UpdateClient> create(const UpdateClientConfig& config) = 0;
};

#define UpdateClientFactory_iid "app.tovani.UpdateClientFactory/1"
Q_DECLARE_INTERFACE(UpdateClientFactory, UpdateClientFactory_iid)
