/*
 * Turns device-pixel points and rectangles from the tray host into Qt's logical coordinates by
 * finding the screen they lie on and scaling about its origin; a point on no screen passes through
 * unchanged.
 */
#include "nativegeometry.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
// Qt keeps a screen's origin in device pixels and scales its size.
const QScreen* screenAtNative(const QPoint& native) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect logical = screen->geometry();
        const QRect device(logical.topLeft(), logical.size() * screen->devicePixelRatio());
        if (device.contains(native))
            return screen;
    }
    return nullptr;
}
} // namespace

QPoint NativeGeometry::toLogical(const QPoint& native) {
    const QScreen* screen = screenAtNative(native);
    if (!screen)
        return native;
    const QPoint origin = screen->geometry().topLeft();
    // With origin (1920, 0) and ratio 2, native (2120, 100) lies (200, 100) from the origin and
    // becomes (2020, 50).
    return origin + (native - origin) / screen->devicePixelRatio();
}

QRect NativeGeometry::toLogical(const QRect& native) {
    const QScreen* screen = screenAtNative(native.center());
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    return QRect(toLogical(native.topLeft()), native.size() / ratio);
}
