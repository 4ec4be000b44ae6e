#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// The release an update feed offers.
struct UpdateFeed {
    QString version;   // for people, e.g. "1.2"
    qint64 build = 0;  // orders releases: larger is newer
    QString notes;     // what is new, as plain text
    QUrl url;          // where the package is
    qint64 size = 0;   // the package's exact length in bytes
    QByteArray sha256; // the package's SHA-256, 32 raw bytes

    bool operator==(const UpdateFeed&) const = default;
};
