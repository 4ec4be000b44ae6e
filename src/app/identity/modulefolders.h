#pragma once

#include <QStringList>

// Where the program's loadable modules (the windows, the update network) are looked for, in
// this order: next to the program (a build tree); the module folder relative to the program as
// installed, so that an installed tree runs wherever it was unpacked; the module folder of the
// configured install prefix.
namespace ModuleFolders {
QStringList standard();
}
