#include "diagnostics.h"
#include "mousejiggler.h"
#include "x11connection.h"
#include "x11pointer.h"
#include "xdotool.h"

#include <QTest>

// The nudge against a real X server (Xvfb, 1280x800): the pointer goes there and back.
class TestX11Pointer : public QObject {
    Q_OBJECT

    QStringList logLines;
    X11Pointer pointer;

private slots:
    void initTestCase() {
        X11Connection::setAllowed(true);
        // A first attempt can fail for a moment while a child process ends.
        QTRY_VERIFY2_WITH_TIMEOUT(X11Connection::display(),
                                  "needs an X server (run under scripts/test-env.sh)", 15000);
    }
    void init() {
        logLines.clear();
        Diagnostics::setSinkForTesting([this](const QString& line) { logLines << line; });
    }
    void cleanup() { Diagnostics::setSinkForTesting({}); }

    void screenIsOneDisplay() {
        QVERIFY(pointer.openEventSource());
        QCOMPARE(pointer.monitors(), QList<QRect>{QRect(0, 0, 1280, 800)});
        QVERIFY(pointer.liesOnDisplay(QPointF(0, 0)));
        QVERIFY(pointer.liesOnDisplay(QPointF(1279.5, 799.5)));
        QVERIFY(!pointer.liesOnDisplay(QPointF(1280, 10)));
        QVERIFY(!pointer.liesOnDisplay(QPointF(10, -1)));
    }

    void locationAndMove() {
        QVERIFY(movePointerTo(100, 200));
        QCOMPARE(pointer.pointerLocation(), QPointF(100, 200));
        QVERIFY(pointer.postMouseMoved(QPointF(321, 123)));
        QCOMPARE(pointer.pointerLocation(), QPointF(321, 123));
    }

    void nudgeGoesAndComesBack_data() {
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QPointF>("target");
        QTest::newRow("middle") << QPoint(400, 300) << QPointF(403, 303);
        QTest::newRow("bottom-right") << QPoint(1279, 799) << QPointF(1276, 796);
        QTest::newRow("top-right") << QPoint(1279, 0) << QPointF(1276, 3);
        QTest::newRow("top-left") << QPoint(0, 0) << QPointF(3, 3);
    }
    void nudgeGoesAndComesBack() {
        QFETCH(QPoint, start);
        QFETCH(QPointF, target);
        QVERIFY(movePointerTo(start.x(), start.y()));
        MouseJiggler jiggler(pointer);
        jiggler.nudge(3);
        // The X server handles the fake motion before the next request on this connection.
        QCOMPARE(pointer.pointerLocation(), target);
        QTRY_COMPARE(logLines, QStringList{"nudge: pointer moved=true"});
        QCOMPARE(pointer.pointerLocation(), QPointF(start));
    }

    void userMoveDuringTheDelayIsKept() {
        QVERIFY(movePointerTo(400, 300));
        MouseJiggler jiggler(pointer);
        jiggler.nudge(3);
        QVERIFY(movePointerTo(700, 500)); // within the 50 ms: no event is processed meanwhile
        QTRY_COMPARE(logLines, QStringList{"nudge: pointer moved=false"});
        QCOMPARE(pointer.pointerLocation(), QPointF(700, 500));
    }
};

QTEST_GUILESS_MAIN(TestX11Pointer)
#include "tst_x11pointer.moc"
