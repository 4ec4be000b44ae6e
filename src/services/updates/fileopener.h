#pragma once

#include <QString>

// Hands a file to the desktop, which opens it with the user's chosen application.
class FileOpener {
public:
    virtual ~FileOpener() = default;
    // Never blocks; what the desktop does with the file is its own affair.
    virtual void open(const QString& path) = 0;
};
