// Where the tray's popups go: beside the icon, on the side of the panel where there is room, and
// wholly on the icon's screen.
#include "popupplacement.h"

#include <QTest>

class TestPopupPlacement : public QObject {
    Q_OBJECT

private slots:
    void place_data() {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("topLeft");
        const QRect screen(0, 0, 1280, 800);
        // A panel of 24 pixels at the top leaves 800 - 24 = 776 rows. The other areas cut 40 rows
        // or 48 columns off their side in the same way.
        const QRect topPanel(0, 24, 1280, 776);
        const QRect bottomPanel(0, 0, 1280, 760);
        const QRect leftPanel(48, 0, 1232, 800);
        const QRect rightPanel(0, 0, 1232, 800);
        // A point clicked (StatusNotifierItem) or the icon's place (XEmbed).
        QTest::newRow("top panel, icon in the middle")
            << QRect(640, 10, 1, 1) << topPanel << QPoint(640 - 145, 24);
        // Centred on the icon the popup would span 1125 to 1415 and leave the screen, so it is
        // pushed left until it ends at 1280.
        QTest::newRow("top panel, icon at the right edge")
            << QRect(1270, 10, 1, 1) << topPanel << QPoint(1280 - 290, 24);
        QTest::newRow("top panel, icon at the left edge")
            << QRect(3, 1, 22, 22) << topPanel << QPoint(0, 24);
        QTest::newRow("bottom panel")
            << QRect(1200, 780, 1, 1) << bottomPanel << QPoint(1280 - 290, 760 - 400);
        // The icon's middle is at 710, so centring gives a top of 510 and a bottom of 910. It is
        // moved up to 400 to end at 800.
        QTest::newRow("left panel") << QRect(10, 700, 22, 22) << leftPanel << QPoint(48, 800 - 400);
        QTest::newRow("right panel")
            << QRect(1250, 300, 22, 22) << rightPanel << QPoint(1232 - 290, 310 - 200);
        // With no reserved area to show where the panel is, the popup keeps its distance from the
        // icon itself: the icon ends at 1 + 22 = 23, and the gap is added to that.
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
        // Half of this size, 145 by 200, is what the expected positions subtract to centre the
        // popup on the icon.
        const QSize popup(290, 400);
        // The rows carry no screen column, so the screen is picked by where the free area begins.
        const QRect screen =
            available.left() >= 1280 ? QRect(1280, 0, 1280, 1024) : QRect(0, 0, 1280, 800);
        const QPoint at = PopupPlacement::place(anchor, popup, screen, available);
        QCOMPARE(at, topLeft);
        QVERIFY(available.contains(QRect(at, popup)));
    }

    // A popup larger than the room between the panels may cover a panel, never leave the screen.
    void aPopupTallerThanTheRoomStaysOnTheScreen() {
        const QRect screen(0, 0, 800, 480);
        const QRect available(0, 24, 800, 430);
        const QPoint at =
            PopupPlacement::place(QRect(400, 10, 1, 1), QSize(290, 450), screen, available);
        // The popup is 450 high but just 430 rows are free. A top from 0 to 30 keeps it on the
        // screen, and the test accepts each of them.
        QVERIFY(screen.contains(QRect(at, QSize(290, 450))));
    }
};

// Placement is plain arithmetic on rectangles, so no application object is needed.
QTEST_APPLESS_MAIN(TestPopupPlacement)
#include "tst_popupplacement.moc"
