#pragma once

#include <QSettings>
#include <memory>
#include <optional>

// What the update component keeps between launches, in a file of its own so that resetting
// the settings leaves it alone. Each change is written at once.
class UpdatePreferences {
public:
    // $XDG_CONFIG_HOME/tovani/updates.conf
    static QString standardPath();
    static std::unique_ptr<UpdatePreferences> openStandard();

    explicit UpdatePreferences(std::unique_ptr<QSettings> store);

    // On unless the user turned it off.
    bool automaticChecksEnabled() const;
    void setAutomaticChecksEnabled(bool enabled);

    // When the last check began, in seconds since the epoch.
    std::optional<double> lastCheckTime() const;
    void setLastCheckTime(double time);

    // The newest build whose offer the user has been shown; 0 for none.
    qint64 announcedBuild() const;
    void setAnnouncedBuild(qint64 build);

    // The partial file of the download under way (empty for none): what a run that ended
    // during a download left behind is known to be ours.
    QString partialDownload() const;
    void setPartialDownload(const QString& path);

private:
    void write(const QString& key, const QVariant& value);

    std::unique_ptr<QSettings> m_store;
};
