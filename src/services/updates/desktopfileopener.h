#pragma once

#include "fileopener.h"

#include <QDBusConnection>
#include <QObject>

// Opens a file through the OpenURI portal (which works inside a sandbox too), or with xdg-open
// where no portal answers. The file is passed as a file descriptor or as one argument, never
// inside a command line.
class DesktopFileOpener final : public FileOpener {
public:
    explicit DesktopFileOpener(QDBusConnection sessionBus);
    void open(const QString& path) override;

private:
    QDBusConnection m_bus;
    // Owns the portal calls in flight: they end with the opener, and never open a file after it.
    QObject m_calls;
};
