#include "popupplacement.h"

#include <algorithm>

QPoint PopupPlacement::place(const QRect& anchor, const QSize& size, const QRect& screen,
                             const QRect& available) {
    // The screen without its panels, unless the popup does not fit there.
    const bool fits = available.width() >= size.width() && available.height() >= size.height();
    const QRect room = fits ? available : screen;
    const QPoint centre = anchor.center();
    QPoint at(centre.x() - size.width() / 2, centre.y() - size.height() / 2);

    if (centre.y() < room.top()) {
        at.setY(room.top()); // a panel at the top: below it
    } else if (centre.y() > room.bottom()) {
        at.setY(room.bottom() + 1 - size.height()); // at the bottom: above it
    } else if (centre.x() < room.left()) {
        at.setX(room.left()); // at the left: beside it
    } else if (centre.x() > room.right()) {
        at.setX(room.right() + 1 - size.width()); // at the right
    } else if (anchor.bottom() + gap + size.height() <= room.bottom()) {
        // A panel that reserves no room: below the icon where there is space, else above.
        at.setY(anchor.bottom() + 1 + gap);
    } else {
        at.setY(anchor.top() - gap - size.height());
    }
    at.setX(
        std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())));
    at.setY(
        std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height())));
    return at;
}

PopupSurfaces::Corner PopupPlacement::corner(const QRect& anchor, const QRect& screen) {
    const QPoint at = anchor.center();
    // A Wayland client knows no screen positions: some hosts (waybar) send where the click was
    // within the icon, a point this close to the origin.
    const QPoint fromOrigin = anchor.topLeft() - screen.topLeft();
    const bool withinAnIcon = fromOrigin.x() < iconSpan && fromOrigin.y() < iconSpan;
    const bool known = screen.contains(at) && !withinAnIcon;
    const bool top = !known || at.y() < screen.center().y();
    const bool left = known && at.x() < screen.center().x();
    PopupSurfaces::Corner c;
    c.edges = Qt::Edges(top ? Qt::TopEdge : Qt::BottomEdge) | (left ? Qt::LeftEdge : Qt::RightEdge);
    c.margins = QMargins(left ? gap : 0, top ? gap : 0, left ? 0 : gap, top ? 0 : gap);
    return c;
}
