#pragma once

#include <QString>

// What the desktop tests saw, for the README's tables of desktops and tray hosts: each cell is
// one line in a file of the test's own in the folder TOVANI_DESKTOP_MATRIX names (make
// test-desktops sets it; without it nothing is kept). scripts/desktop-matrix.py makes the tables
// from them and checks the README's against them.
namespace DesktopMatrix {

// `table`: "desktops" or "trays"; `row`: the desktop or host as people know it ("KDE Plasma
// 5.27 (Wayland)"); `column`: what was tried ("displayAwake", "right click"); `verdict`: what
// it did, in a few words ("held", "host's own menu", "not offered: …").
void record(const QString& table, const QString& row, const QString& column,
            const QString& verdict);

} // namespace DesktopMatrix
