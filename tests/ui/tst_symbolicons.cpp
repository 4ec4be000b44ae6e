// Symbols drawn in a colour: the colour's alpha reaches the image, so a symbol in the
// secondary colour is as faint as text in that colour.
#include "symbolicons.h"

#include <QColor>
#include <QImage>
#include <QTest>

namespace {
// The most opaque pixel of the image, unpremultiplied.
QColor strongest(const QImage& image) {
    QColor best(Qt::transparent);
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QColor c = QColor::fromRgba(argb.pixel(x, y));
            if (c.alpha() > best.alpha())
                best = c;
        }
    return best;
}
} // namespace

class TestSymbolIcons : public QObject {
    Q_OBJECT

private slots:
    void colourAndAlphaReachTheImage_data() {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QColor>("color");
        QTest::newRow("opaque accent") << "xmark.circle.fill" << QColor(242, 148, 41);
        QTest::newRow("secondary on light") << "xmark.circle.fill" << QColor(0, 0, 0, 128);
        QTest::newRow("secondary on dark") << "gearshape" << QColor(255, 255, 255, 140);
        QTest::newRow("faint") << "trash" << QColor(255, 0, 0, 30);
    }
    void colourAndAlphaReachTheImage() {
        QFETCH(QString, symbol);
        QFETCH(QColor, color);
        const QColor drawn = strongest(SymbolIcons::image(symbol, color, 32));
        QVERIFY2(qAbs(drawn.alpha() - color.alpha()) <= 2,
                 qPrintable(QStringLiteral("alpha %1").arg(drawn.alpha())));
        QVERIFY(qAbs(drawn.red() - color.red()) <= 3);
        QVERIFY(qAbs(drawn.green() - color.green()) <= 3);
        QVERIFY(qAbs(drawn.blue() - color.blue()) <= 3);

        const QImage fromIcon =
            SymbolIcons::icon(symbol, color).pixmap(32, 32).toImage();
        QVERIFY(qAbs(strongest(fromIcon).alpha() - color.alpha()) <= 2);
    }
};

QTEST_MAIN(TestSymbolIcons)
#include "tst_symbolicons.moc"
