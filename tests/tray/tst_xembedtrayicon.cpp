// The XEmbed icon in a real system tray (trayer) on the test's X server: docking, a tray that
// appears later or restarts, the icon drawn from the look, and the clicks.
#include "testtray.h"
#include "traytooltip.h"
#include "x11desktop.h"
#include "xembedtrayicon.h"

#include <QSignalSpy>
#include <QTest>

namespace {
using P = TrayItem::Presence;
// The same three fractions that tst_trayicon.cpp expects as the tint of an active session.
const QColor accent = QColor::fromRgbF(0.95f, 0.58f, 0.16f);

// Fills in only the symbol and the tint. The tooltip test adds its own texts to the result.
TrayLook lookOf(const QColor& tint) {
    return TrayLook{QStringLiteral("cup.and.saucer.fill"), tint, {}, {}, {}, {}};
}

// How many pixels of the window are close to `colour`.
int pixelsLike(const QImage& image, const QColor& colour) {
    // The distance is the sum of the differences in red, green and blue, and below 40 counts as
    // close. The grey and the accent used here lie more than 200 apart, so neither is taken for
    // the other, while slightly blended pixels still count.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) +
                    qAbs(c.blue() - colour.blue()) <
                40)
                ++count;
        }
    }
    return count;
}
} // namespace

// The icon talks to an X server and a separate tray process, so docking, drawing and pointer
// events are awaited with QTRY macros. The results of setWanted(false) and setLook() on a visible
// tooltip are checked at once, as they must hold when the call returns.
class TestXEmbedTrayIcon : public QObject {
    Q_OBJECT

    std::unique_ptr<XEmbedTrayIcon> makeIcon() {
        // Null if XEmbed icons are not available, which is why the tests check the result before
        // using it. The caller owns the icon.
        auto icon = XEmbedTrayIcon::createIfAvailable();
        if (icon)
            icon->setLook(lookOf(QColor(0x8a, 0x8a, 0x8a)));
        return icon;
    }

private slots:
    void initTestCase() {
        // Skipping here skips the whole class.
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("no X server");
    }

    void docksInTheTrayAndIsDrawnFromTheLook() {
        TestTray tray;
        QVERIFY(tray.start());
        auto icon = makeIcon();
        QVERIFY(icon);
        QCOMPARE(icon->window(), xcb_window_t(XCB_NONE)); // nothing until wanted
        icon->setWanted(true);
        QTRY_COMPARE(icon->presence(), P::shown);
        QCOMPARE(icon->absenceReason(), QString());
        const QRect geometry = X11Desktop::geometry(icon->window());
        QCOMPARE(geometry.size(), QSize(22, 22));
        QVERIFY(geometry.top() < 24); // in the panel at the top

        // Polled, because the window may be docked a moment before it is painted.
        QTRY_VERIFY(pixelsLike(X11Desktop::capture(icon->window()), QColor(0x8a, 0x8a, 0x8a)) > 10);
        // No accent yet, so the pixels found after the next look must come from it.
        QCOMPARE(pixelsLike(X11Desktop::capture(icon->window()), accent), 0);
        icon->setLook(lookOf(accent));
        QTRY_VERIFY(pixelsLike(X11Desktop::capture(icon->window()), accent) > 10);

        icon->setWanted(false);
        // Giving up the icon takes effect at once, without waiting for the tray.
        QCOMPARE(icon->presence(), P::absent);
        QCOMPARE(icon->window(), xcb_window_t(XCB_NONE));
    }

    void aTrayThatComesLaterOrRestartsGetsTheIcon() {
        auto icon = makeIcon();
        QVERIFY(icon);
        icon->setWanted(true);
        // The icon is wanted before there is a tray, and absence is known without a wait.
        QCOMPARE(icon->presence(), P::absent);
        QCOMPARE(icon->absenceReason(), QStringLiteral("no XEmbed system tray on the X display"));

        TestTray tray;
        QVERIFY(tray.start());
        QTRY_COMPARE(icon->presence(), P::shown);
        tray.stop();
        QTRY_COMPARE(icon->presence(), P::absent);
        // Never left behind as a stray window on the screen.
        QTRY_COMPARE(icon->window(), xcb_window_t(XCB_NONE));
        // The same icon docks again by itself; setWanted() is not repeated.
        QVERIFY(tray.start());
        QTRY_COMPARE(icon->presence(), P::shown);
    }

    // A tray gives XEmbed icons no tooltip: the icon's own shows the state with its countdown
    // and what holds the session, follows them while shown, and goes with the pointer or a
    // click.
    void thePointerRestingOnTheIconShowsItsToolTip() {
        TestTray tray;
        QVERIFY(tray.start());
        auto icon = makeIcon();
        QVERIFY(icon);
        TrayLook look = lookOf(accent);
        look.toolTip = QStringLiteral("Tovani is active · 0:27");
        look.toolTipText = QStringLiteral("Kept awake while Firefox runs");
        icon->setLook(look);
        icon->setWanted(true);
        QTRY_COMPARE(icon->presence(), P::shown);
        // Read only after docking, when the tray has given the window its place.
        const QRect geometry = X11Desktop::geometry(icon->window());
        const auto moveTo = [](QPoint at) {
            return X11Desktop::xdotool(
                {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
        };
        // The pointer may already rest on this spot from an earlier test. Moving it 200 pixels
        // below first makes the next move a real entry.
        QVERIFY(moveTo(geometry.center() + QPoint(0, 200)));
        QVERIFY(moveTo(geometry.center()));
        QTRY_VERIFY(icon->shownToolTip());
        QCOMPARE(icon->shownToolTip()->lines(), (QStringList{look.toolTip, look.toolTipText}));
        const QRect tip = icon->shownToolTip()->frameGeometry();
        QVERIFY(!tip.intersects(geometry));
        // The tip hangs just below the icon: its top is less than 12 pixels from the icon's lower
        // edge, without touching it.
        QVERIFY(qAbs(tip.top() - geometry.bottom()) < 12);

        look.toolTip = QStringLiteral("Tovani is active · 0:26");
        // An empty second text leaves no blank line behind; the tooltip shrinks to one.
        look.toolTipText.clear();
        icon->setLook(look);
        QCOMPARE(icon->shownToolTip()->lines(), QStringList{look.toolTip});

        QVERIFY(moveTo(geometry.center() + QPoint(0, 200)));
        QTRY_VERIFY(!icon->shownToolTip());
        QVERIFY(moveTo(geometry.center()));
        QTRY_VERIFY(icon->shownToolTip());
        // The pointer stays on the icon, so here only the click can have closed the tooltip.
        QVERIFY(X11Desktop::xdotool({QStringLiteral("click"), QStringLiteral("1")}));
        QTRY_VERIFY(!icon->shownToolTip());
        // Leaves the pointer away from the icon for the tests that follow.
        QVERIFY(moveTo(geometry.center() + QPoint(0, 200)));
    }

    void clicks_data() {
        // X button numbers, as text for xdotool: 1 is left, 2 is middle and 3 is right.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("signal");
        QTest::newRow("left") << "1"
                              << "activated";
        QTest::newRow("middle") << "2"
                                << "secondary";
        QTest::newRow("right") << "3"
                               << "contextMenu";
    }
    void clicks() {
        QFETCH(QString, button);
        QFETCH(QString, signal);
        TestTray tray;
        QVERIFY(tray.start());
        auto icon = makeIcon();
        QVERIFY(icon);
        icon->setWanted(true);
        QTRY_COMPARE(icon->presence(), P::shown);
        QSignalSpy activated(icon.get(), &TrayItem::activated);
        QSignalSpy menu(icon.get(), &TrayItem::contextMenuRequested);
        QSignalSpy secondary(icon.get(), &TrayItem::secondaryActivated);
        const QRect geometry = X11Desktop::geometry(icon->window());
        // Move and click go in one command, so the button is pressed with the pointer already on
        // the icon.
        QVERIFY(X11Desktop::xdotool(
            {QStringLiteral("mousemove"), QString::number(geometry.center().x()),
             QString::number(geometry.center().y()), QStringLiteral("click"), button}));
        // Waits for the first signal of any kind; the sum of one also rules out a second signal
        // that came along with it.
        QTRY_COMPARE(activated.size() + menu.size() + secondary.size(), 1);
        QCOMPARE(activated.size(), int(signal == QLatin1String("activated")));
        QCOMPARE(menu.size(), int(signal == QLatin1String("contextMenu")));
        // The popups hang from the icon: its place on the screen goes with the click.
        for (const QSignalSpy* spy : {&activated, &menu}) {
            // Here the whole rectangle of the icon is expected, not just the point that was
            // clicked.
            if (!spy->isEmpty())
                QCOMPARE(spy->first().first().toRect(), geometry);
        }
    }
};

QTEST_MAIN(TestXEmbedTrayIcon)
#include "tst_xembedtrayicon.moc"
