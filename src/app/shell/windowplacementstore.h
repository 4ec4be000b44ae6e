#pragma once

#include <QPoint>
#include <QString>
#include <optional>

// Where each window was last placed, by its autosave name, in a file of its own (the program's
// state folder), so that resetting the settings keeps window places.
class WindowPlacementStore {
public:
    // $XDG_STATE_HOME/tovani/windows.conf
    static QString standardPath();

    explicit WindowPlacementStore(QString path);

    // The top-left corner of the window's frame, when one was saved.
    std::optional<QPoint> load(const QString& autosaveName) const;
    void save(const QString& autosaveName, QPoint framePosition);

private:
    QString m_path;
};
