/*
 * Gives access to one settings file by opening it anew for each call, keeping no QSettings of its
 * own; callers own the objects that open() and makeSettings() return.
 */
#include "tempstore.h"

#include <QFile>

TempStore::TempStore() = default;

std::unique_ptr<QSettings> TempStore::open() const {
    return std::make_unique<QSettings>(path(), QSettings::IniFormat);
}

std::unique_ptr<AppSettings> TempStore::makeSettings() const {
    return std::make_unique<AppSettings>(open());
}

void TempStore::writeRaw(const QByteArray& contents) const {
    QFile file(path());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(contents);
}

QByteArray TempStore::readRaw() const {
    QFile file(path());
    // A file that cannot be opened, such as one not yet written, reads as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QVariant TempStore::stored(AppSettings::Key key) const {
    return open()->value(AppSettings::keyName(key));
}

bool TempStore::contains(AppSettings::Key key) const {
    return open()->contains(AppSettings::keyName(key));
}
