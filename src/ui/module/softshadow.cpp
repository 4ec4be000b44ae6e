/*
 * Paints a soft ellipse by blurring a black shape once and tinting a copy of it at each paint. The
 * blurred shape is cached in `m_image`, where a null image means it must be made again: resizing
 * or a new radius clears it, while a new colour only asks for a repaint. The blur works on alpha
 * alone, so the cache is independent of the colour.
 */
#include "softshadow.h"

#include <QPainter>
#include <cmath>

namespace {
// One pass of a box blur of `r` pixels over the alpha of a premultiplied image, along rows
// (`horizontal`) or columns. Three passes come close to a Gaussian.
void boxBlur(QImage& image, int r, bool horizontal) {
    const int w = image.width(), h = image.height();
    const int lines = horizontal ? h : w, length = horizontal ? w : h;
    // A copy of the old alphas: the sums still need values that have already been overwritten in
    // the image.
    std::vector<int> line(length);
    const auto pixel = [&](int a, int b) -> QRgb& {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(horizontal ? a : b));
        return row[horizontal ? b : a];
    };
    const int window = 2 * r + 1;
    for (int a = 0; a < lines; ++a) {
        for (int b = 0; b < length; ++b)
            line[b] = qAlpha(pixel(a, b));
        int sum = 0;
        // Pixels beyond the edge count as transparent.
        for (int b = -r; b <= r; ++b)
            sum += (b >= 0 && b < length) ? line[b] : 0;
        for (int b = 0; b < length; ++b) {
            // Always divided by the full window. With r = 1, the alphas 0, 255, 255 become 85,
            // 170, 170.
            const int alpha = sum / window;
            pixel(a, b) = qRgba(0, 0, 0, alpha);
            const int out = b - r, in = b + r + 1;
            // Slides the window by one pixel, adding the entering value and taking off the leaving
            // one, so the cost does not grow with `r`.
            sum += (in < length ? line[in] : 0) - (out >= 0 ? line[out] : 0);
        }
    }
}
} // namespace

SoftShadow::SoftShadow(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    connect(this, &QQuickItem::widthChanged, this, [this] { m_image = {}; });
    connect(this, &QQuickItem::heightChanged, this, [this] { m_image = {}; });
}

void SoftShadow::setColor(const QColor& color) {
    if (color == m_color)
        return;
    m_color = color;
    update();
    emit appearanceChanged();
}

void SoftShadow::setRadius(qreal radius) {
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    m_image = {};
    update();
    emit appearanceChanged();
}

void SoftShadow::paint(QPainter* painter) {
    if (m_color.alpha() == 0 || width() <= 0 || height() <= 0)
        return;
    if (m_image.isNull()) {
        // The blur's shape, in opaque black; the colour is laid over it at paint time.
        m_image = QImage(qCeil(width()), qCeil(height()), QImage::Format_ARGB32_Premultiplied);
        m_image.fill(Qt::transparent);
        {
            QPainter p(&m_image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawEllipse(
                QRectF(m_radius, m_radius, width() - 2 * m_radius, height() - 2 * m_radius));
        }
        // Three passes of a third of the radius reach about as far as the margin left around the
        // ellipse: radius 12 gives boxes of 4, and 3 × 4 = 12.
        const int box = std::max(1, int(std::lround(m_radius / 3)));
        for (int pass = 0; pass < 3; ++pass) {
            boxBlur(m_image, box, true);
            boxBlur(m_image, box, false);
        }
    }
    // Painting on the copy detaches it, so the cached shape stays black.
    QImage tinted = m_image;
    {
        QPainter p(&tinted);
        // SourceIn keeps the shape's alpha and multiplies it by the colour's own.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(tinted.rect(), m_color);
    }
    painter->drawImage(QPointF(0, 0), tinted);
}
