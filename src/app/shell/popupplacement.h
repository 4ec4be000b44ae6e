#pragma once

#include "popupsurfaces.h"

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a popup of the tray icon goes: beside the icon (or the point clicked), on the side of
// the panel where the screen has room, and wholly on the screen that holds the icon.
namespace PopupPlacement {

// `anchor`: the icon's place or the point clicked (1 × 1); `screen` and `available`: that
// screen's geometry with and without the panels. Gives the popup's top-left corner.
QPoint place(const QRect& anchor, const QSize& size, const QRect& screen, const QRect& available);

// Where a compositor puts the popup for it (a Wayland layer shell): the corner of `screen`
// nearest the anchor, just off the edges (the compositor keeps it clear of the panels that
// reserve room). An anchor that is not on that screen, or within `iconSpan` of its origin (the
// origin that stands for a place nobody told, or a host's place within its icon), is no guide:
// then the top right, where panels put their trays.
PopupSurfaces::Corner corner(const QRect& anchor, const QRect& screen);
constexpr int iconSpan = 32;

// Between the icon and a popup that hangs from it where no panel edge is known.
constexpr int gap = 4;

} // namespace PopupPlacement
