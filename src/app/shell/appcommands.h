#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <functional>
#include <map>

// The program's commands with their titles and keyboard shortcuts: one table for the windows'
// shortcuts and the tray icon's context menu.
class AppCommands : public QObject {
    Q_OBJECT
    // For QML: the available commands as {id, title, shortcut} maps, in menu order.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)

public:
    enum Id { checkForUpdates, settings, showTovani, startStop, pauseResume, quit };
    Q_ENUM(Id)

    struct Command {
        Id id;
        QString title;
        // In QKeySequence's portable text form; empty when there is none.
        QString shortcut;
    };

    explicit AppCommands(QObject* parent = nullptr);

    void setHandler(Id id, std::function<void()> handler);
    // "Check for Updates…" exists only while updates are available.
    void setUpdatesAvailable(bool available);

    QList<Command> available() const;
    QVariantList entries() const;

    Q_INVOKABLE void trigger(int id);

signals:
    void entriesChanged();

private:
    std::map<Id, std::function<void()>> m_handlers;
    bool m_updatesAvailable = false;
};
