// Any bytes as the autostart entry found under our name, and any file name for this program:
// reading an entry never crashes and never takes another program for ours; whatever the
// program is called, the entry written for it reads back as ours, and leaves no trace once
// removed.
//
// The input: one byte of choices (bit 0: the program is found by name on the search path),
// the program's file name up to the first newline, then the entry read before registering.
#include "xdgautostart.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdlib>

namespace {
using Status = LoginItemPlatform::Status;

struct Home {
    QTemporaryDir root;
    QString folder = root.filePath(QStringLiteral("autostart"));
    // Where this program lives; on the search path when the input says so.
    QString programs = root.filePath(QStringLiteral("programs"));
    // Another program, which an entry may name.
    QString other = root.filePath(QStringLiteral("bin/other"));

    Home() {
        QDir().mkpath(programs);
        QDir().mkpath(QFileInfo(other).path());
        makeExecutable(other);
    }

    static bool makeExecutable(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) &&
               file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

Home& home() {
    static Home instance;
    return instance;
}

// The name as a file name of its own, or empty when it cannot be one (or does not survive
// the program's text encoding, as a path it was started from would not).
QString fileName(QByteArrayView bytes) {
    const QString name = QString::fromUtf8(bytes);
    if (bytes.isEmpty() || bytes.size() > 200 || bytes.contains('/') || bytes.contains('\0') ||
        bytes == "." || bytes == ".." || name.toUtf8() != bytes)
        return {};
    return name;
}

void writeFile(const QString& path, QByteArrayView contents) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(contents.data(), contents.size()) != contents.size())
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    const bool onSearchPath = input[0] & 1;
    const QByteArrayView rest = input.sliced(1);
    const qsizetype newline = rest.indexOf('\n');
    const QByteArrayView name = newline < 0 ? rest : rest.first(newline);
    const QByteArrayView entry = newline < 0 ? QByteArrayView() : rest.sliced(newline + 1);

    Home& h = home();
    XdgAutostart::Environment env;
    env.folder = h.folder;
    env.findProgram = [&h, onSearchPath](const QString& program) {
        const QStringList path = onSearchPath ? QStringList{h.programs} : QStringList();
        return QStandardPaths::findExecutable(program,
                                              path + QStringList{QFileInfo(h.other).path()});
    };
    env.startProgram = [](const QString&, const QStringList&) { return false; };
    env.openFolder = [](const QString&) {};

    // Read for a program that exists, and for one that does not, which is never registered.
    QDir().mkpath(h.folder);
    env.executable = h.other;
    const XdgAutostart reader(env);
    writeFile(reader.entryPath(), entry);
    const Status status = XdgAutostart(env).status();
    if (status != Status::enabled && status != Status::notRegistered)
        std::abort();
    env.executable = h.programs + QStringLiteral("/never-made");
    if (XdgAutostart(env).status() != Status::notRegistered)
        std::abort();
    QFile::remove(reader.entryPath());

    const QString program = fileName(name);
    if (program.isEmpty())
        return 0;
    env.executable = h.programs + QLatin1Char('/') + program;
    if (!Home::makeExecutable(env.executable))
        return 0;
    XdgAutostart autostart(env);
    if (autostart.setRegistered(true) != std::nullopt || autostart.status() != Status::enabled)
        std::abort();
    if (autostart.setRegistered(false) != std::nullopt || QFile::exists(autostart.entryPath()) ||
        autostart.status() != Status::notRegistered)
        std::abort();
    QFile::remove(env.executable);
    return 0;
}
