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
    {"hand.raised", "hand-stop"},
    {"info.circle", "info-circle"},
    {"macwindow", "app-window"},
    {"arrow.triangle.2.circlepath", "refresh"},
    {"power", "power"},
};
} // namespace

QString fileFor(const QString& symbol) {
    for (const Entry& e : table) {
        if (symbol == QLatin1String(e.symbol))
            return QStringLiteral(":/icons/%1.svg").arg(QLatin1String(e.file));
    }
    return {};
}

QIcon icon(const QString& symbol, const QColor& color) {
    const QString path = fileFor(symbol);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    QByteArray svg = file.readAll();
    svg.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    QSvgRenderer renderer(svg);
    QIcon result;
    for (int size : {16, 22, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        result.addPixmap(pixmap);
    }
    return result;
}

} // namespace SymbolIcons
