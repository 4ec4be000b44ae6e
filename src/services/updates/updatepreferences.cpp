/*
 * Keeps a handful of values in an INI file and reads each one back with a fallback, because the
 * file can be edited or damaged. Getters ask the store on each call and cache nothing, while
 * changes reach the disk before the setter returns.
 */
#include "updatepreferences.h"

#include <QStandardPaths>
#include <cmath>

namespace {
const QString automaticChecksKey = QStringLiteral("automaticChecksEnabled");
const QString lastCheckKey = QStringLiteral("lastCheckTime");
const QString announcedBuildKey = QStringLiteral("announcedBuild");
const QString partialDownloadKey = QStringLiteral("partialDownload");
} // namespace

QString UpdatePreferences::standardPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tovani/updates.conf");
}

std::unique_ptr<UpdatePreferences> UpdatePreferences::openStandard() {
    return std::make_unique<UpdatePreferences>(
        std::make_unique<QSettings>(standardPath(), QSettings::IniFormat));
}

UpdatePreferences::UpdatePreferences(std::unique_ptr<QSettings> store)
    : m_store(std::move(store)) {}

bool UpdatePreferences::automaticChecksEnabled() const {
    // Only an explicit "false" turns them off; a damaged value keeps the default.
    return m_store->value(automaticChecksKey).toString() != QLatin1String("false");
}

void UpdatePreferences::setAutomaticChecksEnabled(bool enabled) {
    write(automaticChecksKey, enabled);
}

std::optional<double> UpdatePreferences::lastCheckTime() const {
    bool ok = false;
    const double time = m_store->value(lastCheckKey).toDouble(&ok);
    // The text "nan" or "inf" converts without an error, so ok alone is not enough: such a time
    // would spoil the comparisons made with it.
    if (!ok || !std::isfinite(time))
        return std::nullopt;
    return time;
}

void UpdatePreferences::setLastCheckTime(double time) {
    write(lastCheckKey, time);
}

qint64 UpdatePreferences::announcedBuild() const {
    bool ok = false;
    const qint64 build = m_store->value(announcedBuildKey).toLongLong(&ok);
    // A missing or unreadable entry counts as 0, so any positive build is still newer than it.
    return ok ? build : 0;
}

void UpdatePreferences::setAnnouncedBuild(qint64 build) {
    write(announcedBuildKey, build);
}

QString UpdatePreferences::partialDownload() const {
    return m_store->value(partialDownloadKey).toString();
}

void UpdatePreferences::setPartialDownload(const QString& path) {
    // The key is removed rather than stored empty; reading it then gives an empty string, which
    // stands for no download.
    if (path.isEmpty()) {
        m_store->remove(partialDownloadKey);
        m_store->sync();
    } else {
        write(partialDownloadKey, path);
    }
}

void UpdatePreferences::write(const QString& key, const QVariant& value) {
    m_store->setValue(key, value);
    // QSettings would otherwise write at a later moment, and a process killed before then would
    // lose the change, such as the record of a partial file.
    m_store->sync();
}
