#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The blurred shadow of a circle, drawn once into an image and kept until its size or colour
// changes: Qt Quick's software renderer has no blur effects. The circle fills the item less
// `radius` on every side, where the blur fades out.
class SoftShadow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY appearanceChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY appearanceChanged)

public:
    explicit SoftShadow(QQuickItem* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);

    void paint(QPainter* painter) override;

signals:
    void appearanceChanged();

private:
    QColor m_color = Qt::transparent;
    qreal m_radius = 0;
    QImage m_image;
};
