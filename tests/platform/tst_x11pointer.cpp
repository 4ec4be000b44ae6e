/*
 * Drives an X11Pointer against a live X server and checks what it reads and what it posts. The
 * slots wait for a connection first, then compare the pointer's monitors and location with what a
 * second X client or xdotool has set. The nudge tests run a MouseJiggler on the same pointer and
 * learn from its log line that the delayed second half is over; the sink that collects those lines
 * is set before each test and removed after it.
 */
#include "diagnostics.h"
#include "mousejiggler.h"
#include "x11connection.h"
#include "x11pointer.h"
#include "xdotool.h"

#include <QTest>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <algorithm>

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
    // Runs before each data row too, so a test can compare the whole list with the one line it
    // expects.
    void init() {
        logLines.clear();
        Diagnostics::setSinkForTesting([this](const QString& line) { logLines << line; });
    }
    void cleanup() { Diagnostics::setSinkForTesting({}); }

    void screenIsOneDisplay() {
        QVERIFY(pointer.openEventSource());
        QCOMPARE(pointer.monitors(), QList<QRect>{QRect(0, 0, 1280, 800)});
        QVERIFY(pointer.liesOnDisplay(QPointF(0, 0)));
        // Fractions count as part of their pixel: 1279.5 still lies on column 1279, while 1280 is
        // the first coordinate past the edge. Rounding to the nearest pixel would fail here.
        QVERIFY(pointer.liesOnDisplay(QPointF(1279.5, 799.5)));
        QVERIFY(!pointer.liesOnDisplay(QPointF(1280, 10)));
        QVERIFY(!pointer.liesOnDisplay(QPointF(10, -1)));
    }

    // Monitors set by another client are seen at the next nudge, and gone again once they are
    // deleted: what was read before is not kept past the server's word.
    void monitorsFollowTheServer() {
        const auto sorted = [](QList<QRect> rects) {
            std::sort(rects.begin(), rects.end(), [](const QRect& a, const QRect& b) {
                // Sorted by x and then width, so the order in which the server lists its monitors
                // does not matter.
                return std::pair(a.x(), a.width()) < std::pair(b.x(), b.width());
            });
            return rects;
        };
        // Asks the long-lived member, so a list kept from an earlier call would differ from what
        // readAfresh() gets with a new object.
        const auto monitorsNow = [&] {
            pointer.openEventSource();
            return sorted(pointer.monitors());
        };
        const auto readAfresh = [&] {
            X11Pointer fresh;
            fresh.openEventSource();
            return sorted(fresh.monitors());
        };
        const QList<QRect> before = monitorsNow();
        QCOMPARE(before, readAfresh());

        Display* other = XOpenDisplay(nullptr);
        QVERIFY(other);
        const Window root = DefaultRootWindow(other);
        const auto setMonitor = [&](const char* name, int x, int width) {
            XRRMonitorInfo* monitor = XRRAllocateMonitor(other, 0);
            monitor->name = XInternAtom(other, name, False);
            monitor->x = x;
            monitor->width = width;
            monitor->height = 800;
            // The physical size, in millimetres, is a quarter of the pixels: 640 gives 160, and
            // 800 gives the 200 below.
            monitor->mwidth = width / 4;
            monitor->mheight = 200;
            XRRSetMonitor(other, root, monitor);
            XRRFreeMonitors(monitor);
        };
        setMonitor("TOVANI-LEFT", 0, 640);
        setMonitor("TOVANI-RIGHT", 640, 600);
        // Xlib buffers requests. Without this round trip, readAfresh(), on another connection,
        // could be answered before the monitors exist.
        XSync(other, False);
        const QList<QRect> split = readAfresh();
        QVERIFY(split.contains(QRect(640, 0, 600, 800)));
        QTRY_COMPARE(monitorsNow(), split);

        for (const char* name : {"TOVANI-LEFT", "TOVANI-RIGHT"})
            XRRDeleteMonitor(other, root, XInternAtom(other, name, False));
        XSync(other, False);
        XCloseDisplay(other);
        QTRY_COMPARE(monitorsNow(), before);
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
        // Each axis turns back by itself where 3 more pixels would leave the screen: 1279 + 3 is
        // past the edge, so x becomes 1276, while y = 0 in the top-right corner still goes to 3.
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
        // The step back waits for the event loop, which this macro runs while it retries. An extra
        // log line would fail the comparison as well.
        QTRY_COMPARE(logLines, QStringList{"nudge: pointer moved=true"});
        QCOMPARE(pointer.pointerLocation(), QPointF(start));
    }

    void userMoveDuringTheDelayIsKept() {
        QVERIFY(movePointerTo(400, 300));
        MouseJiggler jiggler(pointer);
        jiggler.nudge(3);
        // The pointer is now at neither the start nor the target (403, 303), so the step back has
        // to leave it alone and report moved=false.
        QVERIFY(movePointerTo(700, 500)); // within the 50 ms: no event is processed meanwhile
        QTRY_COMPARE(logLines, QStringList{"nudge: pointer moved=false"});
        QCOMPARE(pointer.pointerLocation(), QPointF(700, 500));
    }
};

QTEST_GUILESS_MAIN(TestX11Pointer)
#include "tst_x11pointer.moc"
