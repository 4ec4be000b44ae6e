// The one table of symbols: every symbol the tray and the windows name has an icon, drawn at the
// size asked for; an unknown name has none.
#include "symbolicons.h"

#include <QGuiApplication>
#include <QTest>

// Checks SymbolIcons from both sides: a list of names that must each give an icon and a drawing
// with something in it, and a made-up name that must give a null icon. Each name is its own data
// row, so a failure tells which symbol is at fault and the others are still tested.
class TestSymbolIcons : public QObject {
    Q_OBJECT

private slots:
    void everySymbolHasAnIcon_data() {
        QTest::addColumn<QString>("symbol");
        // The names are written out here, so a symbol added to the table is tested only once it is
        // listed here too.
        for (const char* s : {"cup.and.saucer",
                              "cup.and.saucer.fill",
                              "pause.circle",
                              "play.fill",
                              "stop.fill",
                              "pause.fill",
                              "cursorarrow.motionlines",
                              "powersleep",
                              "display",
                              "sparkles",
                              "gearshape",
                              "battery.75",
                              "command",
                              "calendar.badge.clock",
                              "hand.raised",
                              "info.circle",
                              "macwindow",
                              "arrow.triangle.2.circlepath",
                              "power",
                              "clock.arrow.circlepath",
                              "stopwatch",
                              "hourglass",
                              "slider.horizontal.3",
                              "timer",
                              "hand.raised.fill",
                              "xmark.circle.fill",
                              "plus",
                              "trash",
                              "checkmark.circle.fill",
                              "exclamationmark.circle.fill",
                              "chart.bar.xaxis",
                              "person.crop.circle.badge.xmark",
                              "eye.slash",
                              "chevron.up.chevron.down",
                              "checkmark"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }
    void everySymbolHasAnIcon() {
        QFETCH(QString, symbol);
        QVERIFY(!SymbolIcons::icon(symbol, Qt::black).isNull());
        // An icon that is not null may still paint nothing, so the symbol is also drawn and its
        // pixels are looked at.
        const QImage drawn = SymbolIcons::image(symbol, Qt::black, 22);
        QCOMPARE(drawn.size(), QSize(22, 22));
        // One pixel that is not fully transparent is enough; both loops end as soon as it is
        // found.
        bool inked = false;
        for (int y = 0; y < drawn.height() && !inked; ++y)
            for (int x = 0; x < drawn.width() && !inked; ++x)
                inked = qAlpha(drawn.pixel(x, y)) > 0;
        QVERIFY2(inked, "drawn blank");
    }

    void anUnknownSymbolHasNoIcon() {
        // Callers can tell an unknown name by isNull(), as it gets no placeholder picture.
        QVERIFY(SymbolIcons::icon(QStringLiteral("no.such.symbol"), Qt::black).isNull());
    }
};

QTEST_MAIN(TestSymbolIcons)
#include "tst_symbolicons.moc"
