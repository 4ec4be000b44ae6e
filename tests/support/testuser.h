#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What the real desktops share to run as HeadlessSway's test user under root (compositors refuse
// root): a runtime folder of their own that root can still reach, and their processes started
// as that user.
namespace TestUser {

// Makes the test user when needed and a fresh folder (mode 0700) named after `prefix` in the
// temporary folder; false, with `error`, when either could not be made.
bool makeFolder(const QString& prefix, QString& folder, QString& error);
// The environment of a desktop session of the test user in `folder` (its HOME, runtime and XDG
// folders): a Wayland session of `desktop` (XDG_CURRENT_DESKTOP) on `sessionBus`.
QProcessEnvironment sessionEnvironment(const QString& folder, const QString& desktop,
                                       const QString& sessionBus);
// Writes a file, making its folder.
bool writeFile(const QString& path, const QByteArray& content);
// Gives `path` and everything under it to the test user (nothing to do when not root); false,
// with `error`, when it could not.
bool handOver(const QString& path, QString& error);
// Starts `program` as the test user (as this process's user when not root), with the given
// extra capabilities for setpriv ("--ambient-caps=...").
void start(QProcess& process, const QString& program, const QStringList& args,
           const QStringList& privileges = {});
// Ends a process politely, then at once when it does not end.
void stop(QProcess& process);
// Copies a binary that carries file capabilities: a container may refuse to run the installed
// one; the copy has none.
bool copyBinary(const QString& installed, const QString& copy);

} // namespace TestUser
