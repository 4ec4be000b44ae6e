#pragma once

#include "updateclient.h"

#include <QStringList>
#include <memory>

// The network part of the update component lives in a module of its own, so that a program
// that never checks for updates never maps the network libraries.
namespace UpdateModule {
inline constexpr char fileName[] = "libtovani_updatenetwork.so";

// The program's module folders (ModuleFolders::standard()).
QStringList defaultFolders();
// A client from the first module found in `folders`; none (and one diagnostics line) when no
// usable module is there.
std::unique_ptr<UpdateClient> load(const UpdateClientConfig& config,
                                   const QStringList& folders = defaultFolders());
} // namespace UpdateModule
