#pragma once

#include <memory>

class WindowFactory;

// Loads the window module, next to the program first (a build tree), then from the installed
// module folder. Null, with a diagnostics line, when it cannot be loaded.
std::unique_ptr<WindowFactory> loadWindowModule();
