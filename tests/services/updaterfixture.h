#pragma once

#include "diagnostics.h"
#include "fakes.h"
#include "fakeupdateclient.h"
#include "jsonbundleinfo.h"
#include "updatepreferences.h"
#include "updaterservice.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <memory>
#include <optional>

// The update service as the program builds it, over fakes and an injected clock.
namespace UpdaterTesting {
inline const QString feedUrl = QStringLiteral("https://tovani.app/updates/feed.json");
inline const QString key = QStringLiteral("bWFkZSB1cCBwdWJsaWMga2V5IGZvciB0ZXN0cyBvbmx5IQ==");

inline QJsonObject configured() {
    return {{AppIdentity::shortVersionKey, "1.1"},
            {AppIdentity::buildKey, "56"},
            {AppIdentity::updateFeedKey, feedUrl},
            {AppIdentity::updatePublicKeyKey, key}};
}

inline const QString packageUrl =
    QStringLiteral("https://tovani.app/download/tovani_1.2_amd64.deb");

inline UpdateFeed offer(qint64 build, const QString& url = packageUrl) {
    return {QStringLiteral("1.2"), build, QStringLiteral("Faster start."), QUrl(url), 1000,
            QByteArray(32, 'x')};
}

inline UpdateCheckResult found(qint64 build) {
    return {UpdateProblem::none, {}, offer(build)};
}

// The service over a fake client, with its preferences in a folder of their own and its
// diagnostics captured.
struct UpdaterFixture {
    FakeClock clock;
    QTemporaryDir dir;
    std::unique_ptr<UpdatePreferences> preferences;
    FakeFileOpener opener;
    FakeUpdateClient* client = nullptr;
    int clientsMade = 0;
    UpdateClientConfig config;
    QStringList log;
    std::unique_ptr<JsonBundleInfo> bundle;
    std::unique_ptr<UpdaterService> service;
    double launch = 0;

    explicit UpdaterFixture(const QJsonObject& values = configured(), bool moduleLoads = true) {
        Diagnostics::setSinkForTesting([this](const QString& line) { log << line; });
        reopenPreferences();
        relaunch(values, moduleLoads);
    }
    ~UpdaterFixture() { Diagnostics::setSinkForTesting({}); }

    QString preferencesPath() const { return dir.filePath(QStringLiteral("updates.conf")); }
    QString downloads() const { return dir.filePath(QStringLiteral("Downloads")); }

    void reopenPreferences() {
        preferences = std::make_unique<UpdatePreferences>(
            std::make_unique<QSettings>(preferencesPath(), QSettings::IniFormat));
    }

    // A new start of the program, with what it kept.
    void relaunch(const QJsonObject& values = configured(), bool moduleLoads = true) {
        service.reset();
        client = nullptr;
        bundle = std::make_unique<JsonBundleInfo>(values);
        launch = clock.now();
        service = std::make_unique<UpdaterService>(UpdaterDependencies{
            *bundle, *preferences,
            [this, moduleLoads](const UpdateClientConfig& made) -> std::unique_ptr<UpdateClient> {
                ++clientsMade;
                config = made;
                if (!moduleLoads)
                    return nullptr;
                auto fake = std::make_unique<FakeUpdateClient>();
                client = fake.get();
                return fake;
            },
            opener, clock, downloads()});
    }

    // Moves the clock to `seconds` after the launch and lets the timer's work run.
    void runAt(double seconds) {
        clock.t = launch + seconds;
        service->runDueCheck();
    }

    // A check the user asked for, answered at once.
    void userCheck(const UpdateCheckResult& result) {
        service->checkForUpdates();
        client->answerCheck(result);
    }

    std::optional<double> dueAfterLaunch() const {
        const auto due = service->nextAutomaticCheck();
        return due ? std::optional<double>(*due - launch) : std::nullopt;
    }
};
} // namespace UpdaterTesting
