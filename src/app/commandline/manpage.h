#pragma once

#include <QString>

// The manual page tovani(1) in roff, from the same table of options as the help.
namespace ManPage {
QString text(const QString& version);
}
