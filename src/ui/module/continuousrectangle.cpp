#include "continuousrectangle.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// A continuous corner reaches this many radii along each edge, in three cubic pieces; the
// numbers are the usual approximation of the continuous-curvature corner.
constexpr qreal reach = 1.52866;

// One corner, from the end of one edge to the start of the next, seen from a corner at the
// origin with the edges along +x (incoming) and +y (outgoing), mapped by `at`.
template <typename Map> void corner(QPainterPath& p, qreal r, Map at) {
    p.cubicTo(at(1.08849 * r, 0), at(0.86840 * r, 0), at(0.63149 * r, 0.07491 * r));
    p.cubicTo(at(0.37282 * r, 0.16906 * r), at(0.16906 * r, 0.37282 * r),
              at(0.07491 * r, 0.63149 * r));
    p.cubicTo(at(0, 0.86840 * r), at(0, 1.08849 * r), at(0, reach * r));
}
} // namespace

ContinuousRectangle::ContinuousRectangle(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

QPainterPath ContinuousRectangle::path(const QRectF& rect, qreal radius) {
    QPainterPath p;
    const qreal r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2 / reach);
    if (r <= 0) {
        p.addRect(rect);
        return p;
    }
    const qreal l = rect.left(), t = rect.top(), rr = rect.right(), b = rect.bottom();
    p.moveTo(l + reach * r, t);
    p.lineTo(rr - reach * r, t);
    corner(p, r, [&](qreal x, qreal y) { return QPointF(rr - x, t + y); }); // top right
    p.lineTo(rr, b - reach * r);
    corner(p, r, [&](qreal x, qreal y) { return QPointF(rr - y, b - x); }); // bottom right
    p.lineTo(l + reach * r, b);
    corner(p, r, [&](qreal x, qreal y) { return QPointF(l + x, b - y); }); // bottom left
    p.lineTo(l, t + reach * r);
    corner(p, r, [&](qreal x, qreal y) { return QPointF(l + y, t + x); }); // top left
    p.closeSubpath();
    return p;
}

void ContinuousRectangle::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(0, 0, width(), height());
    painter->fillPath(path(bounds, m_radius), m_color);
    if (m_borderWidth > 0 && m_borderColor.alpha() > 0) {
        // Inside the edge: the stroke runs along a path inset by half its width.
        const qreal half = m_borderWidth / 2;
        QPen pen(m_borderColor, m_borderWidth);
        painter->strokePath(path(bounds.adjusted(half, half, -half, -half), m_radius - half), pen);
    }
}

void ContinuousRectangle::changed() {
    update();
    emit appearanceChanged();
}

void ContinuousRectangle::setRadius(qreal radius) {
    if (!qFuzzyCompare(radius, m_radius)) {
        m_radius = radius;
        changed();
    }
}
void ContinuousRectangle::setColor(const QColor& color) {
    if (color != m_color) {
        m_color = color;
        changed();
    }
}
void ContinuousRectangle::setBorderColor(const QColor& color) {
    if (color != m_borderColor) {
        m_borderColor = color;
        changed();
    }
}
void ContinuousRectangle::setBorderWidth(qreal width) {
    if (!qFuzzyCompare(width, m_borderWidth)) {
        m_borderWidth = width;
        changed();
    }
}
