#pragma once

#include <QString>

// Shell completions of the program's options, from the same table as the help and the manual
// page: option names, the tabs and modes they take, process numbers for --while, and commands
// after --run's "--".
namespace Completions {
QString bash();
QString zsh();
QString fish();
} // namespace Completions
