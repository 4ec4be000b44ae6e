// Any bytes as the settings file: loading never crashes, every value ends inside its range
// and the file is rewritten with every key.
#include "appsettings.h"
#include "settingstable.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tovani.conf"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }

    AppSettings settings(std::make_unique<QSettings>(path, QSettings::IniFormat));
    for (const auto& def : SettingsTable::all()) {
        if (def.kind != SettingsTable::Kind::integer)
            continue;
        const qint64 value =
            settings.property(AppSettings::keyName(def.key).toLatin1().constData()).toLongLong();
        if (value < def.min || value > def.max)
            std::abort();
    }
    QSettings reread(path, QSettings::IniFormat);
    for (const auto& def : SettingsTable::all()) {
        if (!reread.contains(AppSettings::keyName(def.key)))
            std::abort();
    }
    return 0;
}
