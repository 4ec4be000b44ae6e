#pragma once

#include <QColor>
#include <QString>

// How Tovani's icon looks in the tray, whatever kind of tray shows it.
struct TrayLook {
    // A symbol name drawn in `tint`.
    QString symbol;
    QColor tint;
    // Text beside the icon, where the tray can show text; empty for none.
    QString label;
    // The widest text the label takes in its current form, so that the tray keeps its width
    // while the digits change.
    QString labelGuide;
    QString toolTip;
    // A sentence more for the tooltip: what holds the session.
    QString toolTipText;

    bool sameIcon(const TrayLook& other) const {
        return symbol == other.symbol && tint == other.tint;
    }
    bool operator==(const TrayLook&) const = default;
};
