#pragma once

#include "fileopener.h"

#include <QDBusConnection>

// Opens a file through the OpenURI portal (which works inside a sandbox too), or with xdg-open
// where no portal answers. The file is passed as a file descriptor or as one argument, never
// inside a command line.
class DesktopFileOpener final : public FileOpener {
public:
    explicit DesktopFileOpener(QDBusConnection sessionBus);
    void open(const QString& path) override;

private:
    QDBusConnection m_bus;
};
