#pragma once

#include <QMargins>
#include <Qt>
#include <functional>

class QScreen;
class QWindow;

// How the desktop lets the tray's popups sit by the tray. Qt places a window itself where the
// display server lets it (X11). A Wayland window cannot place itself: where the compositor offers
// a layer shell the popup becomes a surface anchored at a corner of the screen, and where it offers
// none the popup keeps a fixed size, so that tiling compositors float it instead of tiling it.
class PopupSurfaces {
public:
    enum class Placement { byPosition, atCorner, fixedSize };
    // A corner of the screen: the two edges it touches and the distances kept from them.
    struct Corner {
        Qt::Edges edges;
        QMargins margins;
        bool operator==(const Corner&) const = default;
    };

    virtual ~PopupSurfaces() = default;
    virtual Placement placement() const = 0;
    // atCorner: before the popup's window is created, so that Qt gives it no role of its own.
    virtual void prepare(QWindow& window) = 0;
    // atCorner: the popup has just been shown; puts it at that corner of the screen (null: of the
    // screen the compositor chooses) before its first frame. False when that failed.
    virtual bool attach(QWindow& window, QScreen* screen, const Corner& corner) = 0;
    // atCorner: the shown popup changed its size.
    virtual void resize(QWindow& window) = 0;
    // atCorner: called when a shown popup loses the keyboard, also for a moment only (sway 1.7
    // hands it to a window that is clicked or mapped and at once back to the layer surface,
    // which Qt does not report).
    virtual void setKeyboardLost(std::function<void(QWindow&)> handler) = 0;
};
