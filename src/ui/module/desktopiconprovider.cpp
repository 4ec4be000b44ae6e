/*
 * Turns an icon name or absolute path into an image for QML, with a grey window symbol when no
 * icon or pixmap results.
 */
#include "desktopiconprovider.h"

#include "symbolicons.h"

#include <QFileInfo>
#include <QIcon>
#include <QPalette>

DesktopIconProvider::DesktopIconProvider()
    : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage DesktopIconProvider::requestImage(const QString& id, QSize* size,
                                         const QSize& requestedSize) {
    // An unset requested size has no positive side, so 16 is also the default.
    const int side = qMax(qMax(requestedSize.width(), requestedSize.height()), 16);
    // The name is the entry's: only an absolute path is read as a file.
    const QIcon icon = QFileInfo(id).isAbsolute() ? QIcon(id) : QIcon::fromTheme(id);
    QImage image = icon.isNull() ? QImage() : icon.pixmap(QSize(side, side)).toImage();
    if (image.isNull())
        image = SymbolIcons::image(QStringLiteral("macwindow"), QColor(0x8a, 0x8a, 0x8a), side);
    // Reports the real size, as a pixmap can be smaller than asked for.
    if (size)
        *size = image.size();
    return image;
}
