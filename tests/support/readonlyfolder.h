#pragma once

#include <QString>

// Makes a folder read-only for this process while the object lives, also when the tests run as
// root: the process then gives up overriding file permissions for that time.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(QString path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    QString m_path;
    bool m_droppedOverride = false;
};
