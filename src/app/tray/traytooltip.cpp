/*
 * Sizes, places and paints a small frameless window of text lines. setLines() stores the non-empty
 * lines and fits the window to them, and showAt() places the window by that size, so the lines
 * must be set first. paintEvent() draws the stored lines with the same font and padding that the
 * size was computed from.
 */
#include "traytooltip.h"

#include "popupplacement.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QScreen>

namespace {
constexpr int padding = 6;
} // namespace

TrayToolTip::TrayToolTip() {
    setFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setTitle(QStringLiteral("Tovani"));
}

void TrayToolTip::setLines(const QStringList& lines) {
    QStringList shown = lines;
    shown.removeAll(QString());
    if (shown == m_lines)
        return;
    m_lines = shown;
    const QFontMetrics metrics(QGuiApplication::font());
    int width = 0;
    for (const QString& line : std::as_const(m_lines))
        width = qMax(width, metrics.horizontalAdvance(line));
    // With two lines, a font height of 17 and a padding of 6, the height is 2 * 17 + 2 * 6 = 46.
    resize(width + 2 * padding, int(m_lines.size()) * metrics.height() + 2 * padding);
    requestUpdate();
}

void TrayToolTip::showAt(const QRect& anchor) {
    QScreen* screen = QGuiApplication::screenAt(anchor.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        setPosition(
            PopupPlacement::place(anchor, size(), screen->geometry(), screen->availableGeometry()));
    show();
    update();
}

void TrayToolTip::paintEvent(QPaintEvent*) {
    const QPalette palette = QGuiApplication::palette();
    QPainter painter(this);
    painter.fillRect(QRect(QPoint(), size()), palette.color(QPalette::ToolTipBase));
    QColor edge = palette.color(QPalette::ToolTipText);
    edge.setAlphaF(0.25f);
    painter.setPen(edge);
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so without the
    // -1 its right and bottom edges would fall outside the window.
    painter.drawRect(QRect(QPoint(), size()).adjusted(0, 0, -1, -1));
    painter.setPen(palette.color(QPalette::ToolTipText));
    painter.setFont(QGuiApplication::font());
    const QFontMetrics metrics(QGuiApplication::font());
    // drawText() takes the baseline, not the top of the line.
    int y = padding + metrics.ascent();
    for (const QString& line : std::as_const(m_lines)) {
        painter.drawText(padding, y, line);
        y += metrics.height();
    }
}
