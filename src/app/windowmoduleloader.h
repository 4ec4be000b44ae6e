#pragma once

#include <memory>

class WindowFactory;

// Loads the window module from the first of the program's module folders that has it
// (ModuleFolders::standard()). Null, with a diagnostics line, when it cannot be loaded.
std::unique_ptr<WindowFactory> loadWindowModule();
