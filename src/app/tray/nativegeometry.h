#pragma once

#include <QPoint>
#include <QRect>

// The desktop's trays speak in the screen's device pixels; the program places its windows in
// Qt's logical coordinates, which differ where Qt scales the screen.
namespace NativeGeometry {

QPoint toLogical(const QPoint& native);
QRect toLogical(const QRect& native);

} // namespace NativeGeometry
