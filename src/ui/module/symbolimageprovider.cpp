/*
 * Splits the id into symbol and colour at the first question mark and has the symbol drawn, in
 * black when no colour is given.
 */
#include "symbolimageprovider.h"

#include "symbolicons.h"

SymbolImageProvider::SymbolImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage SymbolImageProvider::requestImage(const QString& id, QSize* size,
                                         const QSize& requestedSize) {
    const qsizetype mark = id.indexOf(QLatin1Char('?'));
    const QString symbol = mark < 0 ? id : id.left(mark);
    // The `#` is put back here, as in a URL it would start the fragment.
    const QColor color(mark < 0 ? QStringLiteral("black") : QLatin1Char('#') + id.mid(mark + 1));
    const int side = qMax(requestedSize.width(), requestedSize.height());
    QImage result = SymbolIcons::image(symbol, color, side > 0 ? side : 16);
    if (size)
        *size = result.size();
    return result;
}
