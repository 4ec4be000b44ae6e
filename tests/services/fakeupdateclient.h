/*
 * Test doubles that finish nothing by themselves. A check or download only parks its callbacks,
 * and an answer method later takes the parked one out and runs it, so the test decides when a
 * reply comes, or that none does. An answer needs its request pending, and cancelling drops both
 * without calling them.
 */
#pragma once

#include "fileopener.h"
#include "updateclient.h"

#include <QStringList>
#include <optional>
#include <utility>

// Records what the update service asks and answers when the test says so.
class FakeUpdateClient final : public UpdateClient {
public:
    struct Download {
        UpdateFeed feed;
        QString partialPath;
        QString finalPath;
        std::function<void(qint64)> progress;
        std::function<void(UpdateDownloadResult)> done;
    };

    int checks = 0;
    int cancels = 0;
    std::function<void(UpdateCheckResult)> pendingCheck;
    std::optional<Download> pendingDownload;

    void check(std::function<void(UpdateCheckResult)> done) override {
        ++checks;
        pendingCheck = std::move(done);
    }
    void download(const UpdateFeed& feed, const QString& partialPath, const QString& finalPath,
                  std::function<void(qint64)> progress,
                  std::function<void(UpdateDownloadResult)> done) override {
        pendingDownload =
            Download{feed, partialPath, finalPath, std::move(progress), std::move(done)};
    }
    void cancel() override {
        ++cancels;
        pendingCheck = nullptr;
        pendingDownload.reset();
    }

    void answerCheck(const UpdateCheckResult& result) {
        // The slot is emptied before the callback runs, so a callback that starts another check
        // leaves that new one pending.
        std::exchange(pendingCheck, nullptr)(result);
    }
    void answerDownload(const UpdateDownloadResult& result) {
        auto download = std::exchange(pendingDownload, std::nullopt);
        // Works on the moved-out copy, because the callback may start a new download.
        download->done(result);
    }
};

class FakeFileOpener final : public FileOpener {
public:
    QStringList opened;
    void open(const QString& path) override { opened << path; }
};
