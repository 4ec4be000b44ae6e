// Where the tray's popups go: beside the icon, on the side of the panel where there is room, and
// wholly on the icon's screen.
#include "popupplacement.h"

#include <QTest>

// Checks where a popup lands, using plain rectangles and no window: the exact top left from
// PopupPlacement::place, and the edges and margins from PopupPlacement::corner. QTest runs place
// and corner once for each row of the _data slot named after them, so the column names there must
// match the QFETCH names. The last slot checks only that an oversized popup stays on its screen,
// not its exact position.
class TestPopupPlacement : public QObject {
    Q_OBJECT

private slots:
    void place_data() {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("topLeft");
        // Each area below is this screen less one strip: 24 at the top, 40 at the bottom or 48 at
        // a side. That strip is how a row says where its panel is.
        const QRect screen(0, 0, 1280, 800);
        const QRect topPanel(0, 24, 1280, 776);
        const QRect bottomPanel(0, 0, 1280, 760);
        const QRect leftPanel(48, 0, 1232, 800);
        const QRect rightPanel(0, 0, 1232, 800);
        // A point clicked (StatusNotifierItem) or the icon's place (XEmbed).
        QTest::newRow("top panel, icon in the middle")
            << QRect(640, 10, 1, 1) << topPanel << QPoint(640 - 145, 24);
        // Centred on the icon the popup would span x 1125 to 1415, so it is pushed left until it
        // ends at 1280.
        QTest::newRow("top panel, icon at the right edge")
            << QRect(1270, 10, 1, 1) << topPanel << QPoint(1280 - 290, 24);
        QTest::newRow("top panel, icon at the left edge")
            << QRect(3, 1, 22, 22) << topPanel << QPoint(0, 24);
        QTest::newRow("bottom panel")
            << QRect(1200, 780, 1, 1) << bottomPanel << QPoint(1280 - 290, 760 - 400);
        // Beside a side panel the centring is vertical: the icon's centre is y 710, and 510 to 910
        // would pass the bottom, so the top moves up to 400.
        QTest::newRow("left panel") << QRect(10, 700, 22, 22) << leftPanel << QPoint(48, 800 - 400);
        QTest::newRow("right panel")
            << QRect(1250, 300, 22, 22) << rightPanel << QPoint(1232 - 290, 310 - 200);
        // With no strip reserved the popup must clear the icon itself, which covers y 1 to 22: it
        // starts at 23 plus the gap.
        QTest::newRow("a panel that reserves nothing, at the top")
            << QRect(1257, 1, 22, 22) << screen << QPoint(1280 - 290, 23 + PopupPlacement::gap);
        QTest::newRow("a panel that reserves nothing, at the bottom")
            << QRect(600, 777, 22, 22) << screen
            << QPoint(610 - 145, 777 - PopupPlacement::gap - 400);
        QTest::newRow("on a second screen to the right")
            << QRect(2500, 10, 1, 1) << QRect(1280, 24, 1280, 1000) << QPoint(2560 - 290, 24);
    }
    void place() {
        QFETCH(QRect, anchor);
        QFETCH(QRect, available);
        QFETCH(QPoint, topLeft);
        const QSize popup(290, 400);
        // Only the second-screen row has an area that starts at 1280; the left panel's starts at
        // 48 and keeps the first screen.
        const QRect screen =
            available.left() >= 1280 ? QRect(1280, 0, 1280, 1024) : QRect(0, 0, 1280, 800);
        const QPoint at = PopupPlacement::place(anchor, popup, screen, available);
        QCOMPARE(at, topLeft);
        QVERIFY(available.contains(QRect(at, popup)));
    }

    // Where the compositor places the popup (a layer shell): the corner nearest the icon, just
    // off its two edges; the top right where the anchor tells nothing.
    void corner_data() {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<int>("edges");
        const QRect screen(0, 0, 1280, 800);
        QTest::newRow("top right")
            << QRect(1200, 5, 1, 1) << screen << int(Qt::TopEdge | Qt::RightEdge);
        QTest::newRow("top left") << QRect(40, 3, 22, 22) << screen
                                  << int(Qt::TopEdge | Qt::LeftEdge);
        QTest::newRow("bottom right")
            << QRect(1250, 780, 22, 20) << screen << int(Qt::BottomEdge | Qt::RightEdge);
        QTest::newRow("bottom left")
            << QRect(40, 790, 1, 1) << screen << int(Qt::BottomEdge | Qt::LeftEdge);
        // The side is judged within the given screen: x 1300 is just 20 in from its left edge.
        QTest::newRow("on a second screen, its lower left")
            << QRect(1300, 700, 1, 1) << QRect(1280, 0, 1280, 1024)
            << int(Qt::BottomEdge | Qt::LeftEdge);
        QTest::newRow("nowhere said: the origin")
            << QRect(0, 0, 1, 1) << screen << int(Qt::TopEdge | Qt::RightEdge);
        // A point (8, 12) from the origin tells nothing, while the icon at (40, 3) above still
        // means left.
        QTest::newRow("a place within the icon (waybar)")
            << QRect(8, 12, 1, 1) << screen << int(Qt::TopEdge | Qt::RightEdge);
        QTest::newRow("within the icon on a second screen")
            << QRect(1290, 10, 1, 1) << QRect(1280, 0, 1280, 1024)
            << int(Qt::TopEdge | Qt::RightEdge);
        QTest::newRow("off the screen")
            << QRect(3000, 3000, 1, 1) << screen << int(Qt::TopEdge | Qt::RightEdge);
        QTest::newRow("no screen")
            << QRect(1200, 5, 1, 1) << QRect() << int(Qt::TopEdge | Qt::RightEdge);
    }
    void corner() {
        QFETCH(QRect, anchor);
        QFETCH(QRect, screen);
        QFETCH(int, edges);
        const PopupSurfaces::Corner c = PopupPlacement::corner(anchor, screen);
        QCOMPARE(int(c.edges), edges);
        const int g = PopupPlacement::gap;
        // Just off the two edges it touches, nothing from the others (the compositor ignores
        // margins there).
        QCOMPARE(c.margins.top(), c.edges & Qt::TopEdge ? g : 0);
        QCOMPARE(c.margins.bottom(), c.edges & Qt::BottomEdge ? g : 0);
        QCOMPARE(c.margins.left(), c.edges & Qt::LeftEdge ? g : 0);
        QCOMPARE(c.margins.right(), c.edges & Qt::RightEdge ? g : 0);
    }

    // A popup larger than the room between the panels may cover a panel, never leave the screen.
    void aPopupTallerThanTheRoomStaysOnTheScreen() {
        const QRect screen(0, 0, 800, 480);
        // The room is 430 high and the popup 450, so it cannot fit there; on the screen a top from
        // 0 to 30 passes.
        const QRect available(0, 24, 800, 430);
        const QPoint at =
            PopupPlacement::place(QRect(400, 10, 1, 1), QSize(290, 450), screen, available);
        QVERIFY(screen.contains(QRect(at, QSize(290, 450))));
    }
};

// No application object is made, so the calls tested here must work from the rectangles alone,
// without asking for a QScreen.
QTEST_APPLESS_MAIN(TestPopupPlacement)
#include "tst_popupplacement.moc"
