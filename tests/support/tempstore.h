#pragma once

#include "appsettings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <memory>

// A settings file in a folder of its own that disappears with the object.
class TempStore {
public:
    TempStore();

    QString path() const { return m_dir.filePath(QStringLiteral("tovani.conf")); }
    std::unique_ptr<QSettings> open() const;
    std::unique_ptr<AppSettings> makeSettings() const;

    // Replaces the file with these exact bytes.
    void writeRaw(const QByteArray& contents) const;
    QByteArray readRaw() const;
    // What a fresh reader finds under the key.
    QVariant stored(AppSettings::Key key) const;
    bool contains(AppSettings::Key key) const;

private:
    QTemporaryDir m_dir;
};
