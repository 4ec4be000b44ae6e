#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QString>

// The program names its icons by symbol name ("cup.and.saucer", "pause.circle", ...); this is
// the one table from those names to the vendored SVG files.
namespace SymbolIcons {

// The file for a symbol name, or an empty string for a name without an icon.
QString fileFor(const QString& symbol);
// The icon drawn in `color` at the usual sizes; a null icon for an unknown name.
QIcon icon(const QString& symbol, const QColor& color);
// The symbol drawn in `color` into a square image of `size` pixels; a null image for an unknown
// name.
QImage image(const QString& symbol, const QColor& color, int size);
// The program's own icon: the desktop theme's "app.tovani.Tovani" when it has one, else the
// one the program ships.
QIcon appIcon();

} // namespace SymbolIcons
