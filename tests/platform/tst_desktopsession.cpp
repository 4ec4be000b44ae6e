/*
 * Runs DesktopSession::fromEnvironment over a table of environments and checks the kind of session
 * it finds and the evidence it names. Each row gives XDG_SESSION_TYPE, WAYLAND_DISPLAY and
 * DISPLAY, and the test builds a QProcessEnvironment from them. The expected order is: a session
 * type of wayland or x11 decides, then a Wayland display, then an X display, and otherwise there
 * is no session.
 */
#include "desktopsession.h"

#include <QTest>

// The one decision every backend follows: what kind of desktop session this is.
class TestDesktopSession : public QObject {
    Q_OBJECT

private slots:
    void kindFromEnvironment_data() {
        QTest::addColumn<QString>("sessionType");
        QTest::addColumn<QString>("waylandDisplay");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("kind");
        // The evidence names the variable that decided, with its value, so these rows also pin
        // down which one was used when several are set.
        QTest::addColumn<QString>("evidence");
        // DISPLAY is set as well, because XWayland offers an X server inside a Wayland session.
        // Testing for it first would take this session for X11.
        QTest::newRow("GNOME on Wayland, Qt on XWayland") << "wayland"
                                                          << "wayland-0"
                                                          << ":0"
                                                          << "wayland"
                                                          << "XDG_SESSION_TYPE=wayland";
        QTest::newRow("type alone") << "wayland"
                                    << ""
                                    << ":1"
                                    << "wayland"
                                    << "XDG_SESSION_TYPE=wayland";
        // With no session type the Wayland display decides, again ahead of the DISPLAY that is
        // also set.
        QTest::newRow("compositor without a session type") << ""
                                                           << "wayland-1"
                                                           << ":0"
                                                           << "wayland"
                                                           << "WAYLAND_DISPLAY=wayland-1";
        // "tty" names no kind of desktop, so it is passed over and the displays decide. The same
        // type gives wayland here, x11 in "startx from a console" and none in "console".
        QTest::newRow("a tty session running a compositor") << "tty"
                                                            << "wayland-1"
                                                            << ""
                                                            << "wayland"
                                                            << "WAYLAND_DISPLAY=wayland-1";
        QTest::newRow("X11") << "x11"
                             << ""
                             << ":0"
                             << "x11"
                             << "XDG_SESSION_TYPE=x11";
        QTest::newRow("startx from a console") << "tty"
                                               << ""
                                               << ":0"
                                               << "x11"
                                               << "DISPLAY=:0";
        QTest::newRow("no session manager") << ""
                                            << ""
                                            << ":5"
                                            << "x11"
                                            << "DISPLAY=:5";
        QTest::newRow("headless") << ""
                                  << ""
                                  << ""
                                  << "none"
                                  << "no display in the environment";
        QTest::newRow("console") << "tty"
                                 << ""
                                 << ""
                                 << "none"
                                 << "no display in the environment";
    }

    void kindFromEnvironment() {
        QFETCH(QString, sessionType);
        QFETCH(QString, waylandDisplay);
        QFETCH(QString, display);
        QFETCH(QString, kind);
        QFETCH(QString, evidence);
        // Starts without variables, so nothing from the session the test runs in gets into the
        // result.
        QProcessEnvironment env;
        // An empty column means that the variable is not set at all, not that it is set to an
        // empty text.
        if (!sessionType.isEmpty())
            env.insert("XDG_SESSION_TYPE", sessionType);
        if (!waylandDisplay.isEmpty())
            env.insert("WAYLAND_DISPLAY", waylandDisplay);
        if (!display.isEmpty())
            env.insert("DISPLAY", display);
        const DesktopSession session = DesktopSession::fromEnvironment(env);
        QCOMPARE(session.name(), kind);
        QCOMPARE(session.evidence(), evidence);
        // For the kind "none" both of these must be false, so callers cannot take "not Wayland" to
        // mean X11.
        QCOMPARE(session.isWayland(), kind == "wayland");
        QCOMPARE(session.isX11(), kind == "x11");
    }
};

QTEST_GUILESS_MAIN(TestDesktopSession)
#include "tst_desktopsession.moc"
