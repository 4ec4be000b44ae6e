/*
 * Checks where MouseJiggler::nudge() sends the pointer, when it puts it back and what it logs.
 * FakePointer records every requested position in posts and keeps the current one in location, so
 * a test can tell a request from its effect. nudge() posts the target at once, and a delayed step
 * then posts the start position only if the pointer is still close to the target. Log lines are
 * caught through the Diagnostics sink, and one line per completed restore step is expected.
 */
#include "diagnostics.h"
#include "fakes.h"
#include "mousejiggler.h"

#include <QTest>

using Points = QList<QPointF>;
using Rects = QList<QRectF>;

// The nudge over a fake pointer. The restore step runs on a real 50 ms timer, so each case
// waits for it briefly.
class TestMouseJiggler : public QObject {
    Q_OBJECT

    QStringList logLines;

private slots:
    void init() {
        logLines.clear();
        // The sink is shared state and captures this, so cleanup() has to remove it before the
        // test object goes away.
        Diagnostics::setSinkForTesting([this](const QString& line) { logLines << line; });
    }
    void cleanup() { Diagnostics::setSinkForTesting({}); }

    void nudge_data() {
        QTest::addColumn<Rects>("displays");
        QTest::addColumn<QPointF>("start");
        QTest::addColumn<int>("distance");
        QTest::addColumn<QPointF>("target");

        const Rects one{QRectF(0, 0, 1920, 1080)};
        const Rects two{QRectF(0, 0, 1920, 1080), QRectF(1920, 0, 1280, 1024)};
        // The distance is held between 1 and 10 and applied to both axes: 0 and -4 give 501, 25
        // gives 510.
        QTest::newRow("distance 3") << one << QPointF(500, 500) << 3 << QPointF(503, 503);
        QTest::newRow("distance 0 -> 1") << one << QPointF(500, 500) << 0 << QPointF(501, 501);
        QTest::newRow("negative -> 1") << one << QPointF(500, 500) << -4 << QPointF(501, 501);
        QTest::newRow("distance 1") << one << QPointF(500, 500) << 1 << QPointF(501, 501);
        QTest::newRow("distance 10") << one << QPointF(500, 500) << 10 << QPointF(510, 510);
        QTest::newRow("distance 25 -> 10") << one << QPointF(500, 500) << 25 << QPointF(510, 510);
        QTest::newRow("top-left corner: right and down")
            << one << QPointF(0, 0) << 3 << QPointF(3, 3);
        // Right and down is the first choice, but 1919 + 3 = 1922 lies beyond the 1920 px width,
        // so the nudge turns round.
        QTest::newRow("bottom-right corner: left and up")
            << one << QPointF(1919, 1079) << 3 << QPointF(1916, 1076);
        QTest::newRow("top-right corner: left and down")
            << one << QPointF(1919, 0) << 3 << QPointF(1916, 3);
        QTest::newRow("bottom-left corner: right and up")
            << one << QPointF(0, 1079) << 3 << QPointF(3, 1076);
        QTest::newRow("two displays: across the seam")
            << two << QPointF(1919, 500) << 3 << QPointF(1922, 503);
        // x = 1922 would be on the second display, but that one is only 1024 px high and y = 1076
        // falls below it. Testing against a common bounding box would wrongly accept the point.
        QTest::newRow("two displays: below the shorter one")
            << two << QPointF(1919, 1079) << 3 << QPointF(1916, 1076);
        // Only y runs out here, as 1023 + 3 = 1026 passes the height of 1024. Still x turns too:
        // (3003, 1020) would fit as well, but left and up is expected ahead of right and up.
        QTest::newRow("two displays: bottom of the second")
            << two << QPointF(3000, 1023) << 3 << QPointF(2997, 1020);
        QTest::newRow("two displays: top-right of the second")
            << two << QPointF(3199, 0) << 3 << QPointF(3196, 3);
        // The target equals the start, yet both posts and the log line are still expected.
        QTest::newRow("no display: stays put")
            << Rects{} << QPointF(500, 500) << 3 << QPointF(500, 500);
    }

    void nudge() {
        QFETCH(Rects, displays);
        QFETCH(QPointF, start);
        QFETCH(int, distance);
        QFETCH(QPointF, target);
        FakePointer pointer;
        pointer.displays = displays;
        pointer.location = start;
        MouseJiggler jiggler(pointer);

        jiggler.nudge(distance);
        // Compared without waiting: the first post must happen inside nudge() itself.
        QCOMPARE(pointer.posts, Points{target});
        QTRY_COMPARE(pointer.posts, (Points{target, start}));
        QCOMPARE(pointer.location, start);
        QCOMPARE(logLines, QStringList{"nudge: pointer moved=true"});
    }

    // Where the pointer is when the restore step looks, relative to the target.
    void restore_data() {
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<bool>("movedBack");
        QTest::newRow("untouched") << QPointF(0, 0) << true;
        QTest::newRow("0.6 px away") << QPointF(0.6, 0) << true;
        // The straight-line distance is about 0.71 px, which still counts as untouched, though the
        // two offsets add up to 1. A distance of exactly 1 px no longer does.
        QTest::newRow("0.7 px diagonally") << QPointF(0.5, 0.5) << true;
        QTest::newRow("exactly 1 px away") << QPointF(0, 1.0) << false;
        QTest::newRow("user moved the pointer") << QPointF(40, -25) << false;
    }

    void restore() {
        QFETCH(QPointF, offset);
        QFETCH(bool, movedBack);
        FakePointer pointer;
        MouseJiggler jiggler(pointer);

        jiggler.nudge(3);
        // Follows from the fake's default position of (500, 500) plus the distance of 3.
        const QPointF target(503, 503);
        // No event loop has run since nudge(), so the timer cannot have fired yet.
        pointer.location = target + offset; // before the 50 ms are up
        QTRY_COMPARE(logLines.size(), 1);
        QCOMPARE(logLines.first(),
                 movedBack ? "nudge: pointer moved=true" : "nudge: pointer moved=false");
        QCOMPARE(pointer.posts, movedBack ? Points({target, QPointF(500, 500)}) : Points{target});
        QCOMPARE(pointer.location, movedBack ? QPointF(500, 500) : target + offset);
    }

    void postWithoutEffectIsNotUndone() {
        FakePointer pointer;
        // The post is still recorded but location stays at (500, 500), about 4.2 px from the
        // target, so the restore step treats the pointer as moved elsewhere and posts nothing.
        pointer.postsTakeEffect = false; // no permission: the events are dropped
        MouseJiggler jiggler(pointer);
        jiggler.nudge(3);
        QTRY_COMPARE(logLines, QStringList{"nudge: pointer moved=false"});
        QCOMPARE(pointer.posts, Points{QPointF(503, 503)});
    }

    void nothingWithoutSourceOrLocation() {
        FakePointer pointer;
        MouseJiggler jiggler(pointer);
        pointer.sourceAvailable = false;
        jiggler.nudge(3);
        // Made available again so that the second nudge can stop only at the missing location.
        pointer.sourceAvailable = true;
        pointer.location.reset();
        jiggler.nudge(3);
        // Outlasts the 50 ms timer, so a restore step started by mistake would show up in the
        // lists.
        QTest::qWait(80);
        QVERIFY(pointer.posts.isEmpty());
        QVERIFY(logLines.isEmpty());
    }

    void pointerUnreadableAtRestore() {
        FakePointer pointer;
        MouseJiggler jiggler(pointer);
        jiggler.nudge(3);
        // Cleared between the two steps: with no position to compare, the restore step neither
        // posts nor logs.
        pointer.location.reset();
        QTest::qWait(80);
        QCOMPARE(pointer.posts, Points{QPointF(503, 503)});
        QVERIFY(logLines.isEmpty());
    }

    void restoreAfterNudgerIsGoneDoesNothing() {
        FakePointer pointer;
        auto jiggler = std::make_unique<MouseJiggler>(pointer);
        jiggler->nudge(3);
        // Destroyed with the restore step still pending. The fake pointer lives on, so a late post
        // would be recorded and fail the comparison.
        jiggler.reset();
        QTest::qWait(80);
        QCOMPARE(pointer.posts, Points{QPointF(503, 503)});
    }
};

QTEST_GUILESS_MAIN(TestMouseJiggler)
#include "tst_mousejiggler.moc"
