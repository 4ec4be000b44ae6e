/*
 * Draws the application icon for QML whatever the id, as a square of the larger requested side, at
 * least 16 so that an unset size works.
 */
#include "appiconprovider.h"

#include "symbolicons.h"

AppIconProvider::AppIconProvider()
    : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage AppIconProvider::requestImage(const QString&, QSize* size, const QSize& requestedSize) {
    const int side = qMax(qMax(requestedSize.width(), requestedSize.height()), 16);
    const QImage result = SymbolIcons::appIcon().pixmap(QSize(side, side)).toImage();
    if (size)
        *size = result.size();
    return result;
}
