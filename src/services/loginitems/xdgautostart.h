#pragma once

#include "loginitemplatform.h"

#include <QString>
#include <QStringList>
#include <functional>

// Launch at login through the desktop's autostart folder: an entry named after the app id that
// starts this very program. It counts as registered only while it exists, is neither hidden nor
// switched off, and starts this program (not some other one under our name).
class XdgAutostart final : public LoginItemPlatform {
public:
    static inline const QString fileName = QStringLiteral("app.tovani.Tovani.desktop");

    // How the desktop and the running program are reached; tests give their own.
    struct Environment {
        // The folder the desktop reads the user's autostart entries from.
        QString folder;
        // This program's executable, absolute.
        QString executable;
        // The running desktop's names (XDG_CURRENT_DESKTOP), e.g. {"ubuntu", "GNOME"}.
        QStringList desktops;
        // The absolute path of an installed program, or empty.
        std::function<QString(const QString& name)> findProgram;
        // Starts a program on its own; false when it did not start.
        std::function<bool(const QString& program, const QStringList& arguments)> startProgram;
        // Shows a folder in the file manager.
        std::function<void(const QString& folder)> openFolder;

        // This session's: $XDG_CONFIG_HOME/autostart, the running executable, PATH.
        static Environment current(std::function<void(const QString& folder)> openFolder);
    };

    explicit XdgAutostart(Environment environment);

    QString entryPath() const;
    // The entry's Exec value: the program's name when that name finds this very program on
    // PATH (an installed Tovani), else its absolute path, quoted where the format asks.
    QString command() const;

    std::optional<QString> setRegistered(bool registered) override;
    Status status() override;
    bool canOpenSettings() override { return true; }
    // The desktop's startup-programs settings where it has them, else the autostart folder.
    void openSettings() override;

private:
    bool startsThisProgram(const QString& exec) const;
    std::optional<QString> writeEntry();
    std::optional<QString> removeEntry();

    Environment m_env;
};
