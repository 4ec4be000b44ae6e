/*
 * Draws named symbols from SVG files in the resources, in a given colour and size. A name is
 * looked up in a table, the file's text gets the colour written into it, and the result is
 * rendered to one image or to an icon with several sizes. The colour's alpha travels separately
 * and is applied after rendering. An unknown name or unreadable file gives empty data, which ends
 * as a null icon or image for the caller to test.
 */
#include "symbolicons.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace SymbolIcons {

namespace {
struct Entry {
    const char* symbol;
    const char* file;
};

// Several symbols may share a file, as the plain and filled cups do. The first match wins, so a
// symbol should be listed once; a name that is not listed has no icon.
constexpr Entry table[] = {
    {"cup.and.saucer", "coffee"},
    {"cup.and.saucer.fill", "coffee"},
    {"pause.circle", "circle-pause"},
    {"play.fill", "player-play-filled"},
    {"stop.fill", "player-stop-filled"},
    {"pause.fill", "player-pause-filled"},
    {"cursorarrow.motionlines", "pointer"},
    {"powersleep", "zzz"},
    {"display", "device-desktop"},
    {"sparkles", "sparkles"},
    {"gearshape", "settings"},
    {"battery.75", "battery-3"},
    {"command", "command"},
    {"calendar.badge.clock", "calendar-time"},
    {"bolt.badge.automatic", "bolt"},
    {"hand.raised", "hand-stop"},
    {"info.circle", "info-circle"},
    {"macwindow", "app-window"},
    {"arrow.triangle.2.circlepath", "refresh"},
    {"power", "power"},
    {"clock.arrow.circlepath", "history"},
    {"stopwatch", "stopwatch"},
    {"hourglass", "hourglass"},
    {"slider.horizontal.3", "adjustments-horizontal"},
    {"timer", "clock-hour-4"},
    {"hand.raised.fill", "hand-stop"},
    {"xmark.circle.fill", "circle-x-filled"},
    {"plus", "plus"},
    {"trash", "trash"},
    {"checkmark.circle.fill", "circle-check-filled"},
    {"exclamationmark.circle.fill", "alert-circle-filled"},
    {"chart.bar.xaxis", "chart-bar"},
    {"person.crop.circle.badge.xmark", "user-x"},
    {"eye.slash", "eye-off"},
    {"chevron.up.chevron.down", "selector"},
    {"checkmark", "check"},
};
} // namespace

QString fileFor(const QString& symbol) {
    for (const Entry& e : table) {
        if (symbol == QLatin1String(e.symbol))
            return QStringLiteral(":/icons/%1.svg").arg(QLatin1String(e.file));
    }
    return {};
}

namespace {
// The SVG with its colour filled in, or empty data for an unknown name.
QByteArray tinted(const QString& symbol, const QColor& color) {
    // An empty path means an unknown symbol, and it is tested before the file is opened.
    const QString path = fileFor(symbol);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    QByteArray svg = file.readAll();
    // Only parts of the SVG that use `currentColor` take the colour; fixed colours in a file stay.
    // HexRgb leaves the alpha out, so callers must pass it on to `draw`.
    svg.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    return svg;
}

// The symbol drawn opaque, then faded as a whole: the SVG takes the colour without its alpha, and
// fading each stroke on its own would darken the places where strokes overlap.
QImage draw(QSvgRenderer& renderer, int size, qreal opacity = 1.0) {
    QImage drawn(size, size, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
        // The scope ends this painter before the image is read below.
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    }
    // An opaque colour needs no second image.
    if (opacity >= 1.0)
        return drawn;
    QImage faded(size, size, QImage::Format_ARGB32_Premultiplied);
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    painter.setOpacity(opacity);
    painter.drawImage(0, 0, drawn);
    return faded;
}

QIcon iconAtSizes(const QByteArray& svg, std::initializer_list<int> sizes, qreal opacity = 1.0) {
    // One parsed SVG serves all the sizes, each rendered from the vectors and not scaled from
    // another, so small icons stay sharp.
    QSvgRenderer renderer(svg);
    QIcon result;
    for (int size : sizes)
        result.addPixmap(QPixmap::fromImage(draw(renderer, size, opacity)));
    return result;
}
} // namespace

QIcon icon(const QString& symbol, const QColor& color) {
    const QByteArray svg = tinted(symbol, color);
    // The data is checked first, so no renderer is made for an unknown symbol.
    return svg.isEmpty() ? QIcon() : iconAtSizes(svg, {16, 22, 24, 32, 48, 64}, color.alphaF());
}

QIcon appIcon() {
    const QString name = QStringLiteral("app.tovani.Tovani");
    // An icon installed in the desktop's theme goes before the built-in one, which lets a theme
    // replace it.
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    QFile file(QStringLiteral(":/icons/%1.svg").arg(name));
    // Drawn in the file's own colours at full opacity, without the tinting step; if the resource
    // cannot be opened the icon is null.
    return file.open(QIODevice::ReadOnly)
               ? iconAtSizes(file.readAll(), {16, 24, 32, 48, 64, 96, 128, 192, 256})
               : QIcon();
}

QImage image(const QString& symbol, const QColor& color, int size) {
    const QByteArray svg = tinted(symbol, color);
    // A size of zero or less gives a null image before anything is rendered.
    if (svg.isEmpty() || size <= 0)
        return {};
    QSvgRenderer renderer(svg);
    return draw(renderer, size, color.alphaF());
}

} // namespace SymbolIcons
