/*
 * Prepares folders, files and processes for programs that must not run as root. A caller makes the
 * folder, fills it and then hands it over, since ownership is given only to what exists at that
 * moment; processes started afterwards run as the test user through setpriv. When this process is
 * not root, the hand-over does nothing and programs start directly.
 */
#include "testuser.h"

#include "headlesssway.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <pwd.h>
#include <unistd.h>

namespace {
bool isRoot() {
    return ::geteuid() == 0;
}
} // namespace

bool TestUser::makeFolder(const QString& prefix, QString& folder, QString& error) {
    if (isRoot() && !HeadlessSway::ensureTestUser()) {
        error = QStringLiteral("cannot create the test user %1").arg(HeadlessSway::testUser);
        return false;
    }
    // mkdtemp() replaces the six X's in place with the name it chose, hence a writable byte array
    // that is read back below.
    QByteArray pattern = QDir::temp().filePath(prefix + QStringLiteral(".XXXXXX")).toLocal8Bit();
    if (!::mkdtemp(pattern.data())) {
        error = QStringLiteral("no runtime folder");
        return false;
    }
    folder = QString::fromLocal8Bit(pattern);
    return QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QProcessEnvironment TestUser::sessionEnvironment(const QString& folder, const QString& desktop,
                                                 const QString& sessionBus) {
    // Starts empty rather than from this process's environment, so a DISPLAY set for the tests
    // does not reach the session.
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    env.insert(QStringLiteral("HOME"), folder);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), folder + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), folder + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), desktop);
    env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionBus);
    return env;
}

bool TestUser::writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

bool TestUser::handOver(const QString& path, QString& error) {
    if (!isRoot())
        return true;
    error = QStringLiteral("cannot hand %1 to the test user").arg(path);
    const passwd* user = ::getpwnam(HeadlessSway::testUser);
    if (!user)
        return false;
    QStringList paths{path};
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next();
    for (const QString& one : paths) {
        // lchown() changes a symbolic link itself, not the file it points to, which may lie
        // outside the folder.
        if (::lchown(one.toLocal8Bit().constData(), user->pw_uid, user->pw_gid) != 0)
            return false;
    }
    return true;
}

void TestUser::start(QProcess& process, const QString& program, const QStringList& args,
                     const QStringList& privileges) {
    if (!isRoot()) {
        process.start(program, args);
        return;
    }
    const QString user = QString::fromLatin1(HeadlessSway::testUser);
    // setpriv replaces itself with the program, so stop() signals the program directly. The extra
    // privileges must precede the program's name: what follows it is passed on as its arguments.
    process.start(QStringLiteral("setpriv"),
                  QStringList{QStringLiteral("--reuid=") + user, QStringLiteral("--regid=") + user,
                              QStringLiteral("--init-groups")} +
                      privileges + QStringList{program} + args);
}

void TestUser::stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished(2000);
}

bool TestUser::copyBinary(const QString& installed, const QString& copy) {
    // The capabilities are an extended attribute, which QFile::copy() does not carry over. It
    // fails when the copy already exists.
    return !installed.isEmpty() && QFile::copy(installed, copy);
}
