// The alert sound reaches the X server as a bell, which the desktop plays.
#include "x11bell.h"

#include <QGuiApplication>
#include <QTest>
#include <X11/XKBlib.h>

class TestX11Bell : public QObject {
    Q_OBJECT

private slots:
    void ringsTheServersBell() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs Qt on the X server");
        // A second client listens for bells the way a desktop's sound player does.
        Display* listener = XOpenDisplay(nullptr);
        QVERIFY(listener);
        int opcode = 0, eventBase = 0, errorBase = 0;
        int major = XkbMajorVersion, minor = XkbMinorVersion;
        QVERIFY(XkbQueryExtension(listener, &opcode, &eventBase, &errorBase, &major, &minor));
        XkbSelectEvents(listener, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
        XSync(listener, False);

        const auto bells = [&] {
            int count = 0;
            while (XPending(listener)) {
                XEvent event;
                XNextEvent(listener, &event);
                if (event.type == eventBase &&
                    reinterpret_cast<XkbEvent*>(&event)->any.xkb_type == XkbBellNotify)
                    ++count;
            }
            return count;
        };
        QCOMPARE(bells(), 0);
        X11Bell::ring();
        int heard = 0;
        QTRY_VERIFY((heard += bells()) > 0);
        QCOMPARE(heard, 1);
        XCloseDisplay(listener);
    }
};

QTEST_MAIN(TestX11Bell)
#include "tst_x11bell.moc"
