// Which tray shows the icon, the look it is given, the clicks passed on, and the grace period
// after which a missing tray is reported.
#include "enginefixture.h"
#include "enumtext.h"
#include "trayicon.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// Stands in for a real tray: it keeps what the TrayIcon tells it, and the test decides its
// presence through set(). No bus or X server is involved.
class FakeTrayItem final : public TrayItem {
public:
    explicit FakeTrayItem(QString reason)
        : m_reason(std::move(reason)) {}

    void setLook(const TrayLook& l) override {
        look = l;
        ++looks;
    }
    void setWanted(bool w) override { wanted = w; }
    Presence presence() const override { return current; }
    QString absenceReason() const override {
        // The reason is also given while the presence is still unknown, which the row of the
        // watcher that did not answer relies on.
        return current == Presence::shown ? QString() : m_reason;
    }
    // The presence is stored before the signal goes out, because whoever receives it asks
    // presence() straight away. The signal is sent even if the value stays the same.
    void set(Presence p) {
        current = p;
        emit presenceChanged();
    }

    TrayLook look;
    int looks = 0;
    bool wanted = false;
    Presence current = Presence::unknown;

private:
    QString m_reason;
};

using P = TrayItem::Presence;

// The fakes are created before the tray that takes ownership of them, and the plain pointers stay
// valid as long as the fixture. The engine comes first because the tray refers to it, and so it is
// also destroyed after the tray.
struct Fixture {
    EngineFixture engine;
    FakeTrayItem* primary = new FakeTrayItem(QStringLiteral("no StatusNotifierWatcher"));
    FakeTrayItem* fallback = new FakeTrayItem(QStringLiteral("no XEmbed system tray"));
    TrayIcon tray{*engine.engine, *engine.settings, std::unique_ptr<TrayItem>(primary),
                  std::unique_ptr<TrayItem>(fallback)};

    Fixture() {
        engine.access.preflight = true;
        engine.permissions->refresh();
    }
};
} // namespace

// The tests play the part of the two trays: they set the presence of the fakes and look at what
// the TrayIcon wants from them or reports. The end of the grace period is called directly, so
// nothing here waits for a timer.
class TestTrayIcon : public QObject {
    Q_OBJECT

private slots:
    // The fallback shows the icon only while the StatusNotifierItem surely cannot.
    void theFallbackStandsInOnlyWithoutAWatcher_data() {
        // The presence travels as an int, a type that test data can hold without registration, and
        // is cast back when used.
        QTest::addColumn<int>("primary");
        QTest::addColumn<bool>("fallbackWanted");
        QTest::newRow("still asking") << int(P::unknown) << false;
        QTest::newRow("no watcher") << int(P::absent) << true;
        QTest::newRow("registered") << int(P::shown) << false;
    }
    void theFallbackStandsInOnlyWithoutAWatcher() {
        QFETCH(int, primary);
        Fixture f;
        f.tray.start();
        // The primary is asked for at once, before anything is known about its presence.
        QVERIFY(f.primary->wanted);
        // The signal is handled within this call, so the fallback can be checked on the next line
        // without waiting.
        f.primary->set(P(primary));
        QTEST(f.fallback->wanted, "fallbackWanted");
    }

    void aWatcherThatAppearsLaterTakesTheIconBack() {
        Fixture f;
        f.tray.start();
        f.primary->set(P::absent);
        QVERIFY(f.fallback->wanted);
        // Shown by the fallback alone is enough for isShown().
        f.fallback->set(P::shown);
        QVERIFY(f.tray.isShown());
        f.primary->set(P::shown);
        // The fallback is withdrawn as soon as the primary shows the icon, or there would be two
        // of them.
        QVERIFY(!f.fallback->wanted);
        // The panel restarts: the fallback again until it is back.
        f.primary->set(P::absent);
        QVERIFY(f.fallback->wanted);
    }

    void theGracePeriodReportsAMissingTrayOnce_data() {
        QTest::addColumn<int>("primary");
        QTest::addColumn<int>("fallback");
        QTest::addColumn<QString>("reason"); // empty: nothing reported
        QTest::newRow("nothing anywhere") << int(P::absent) << int(P::absent)
                                          << "no StatusNotifierWatcher; no XEmbed system tray";
        // No answer by the end of the grace period counts like an absent tray, and both reasons
        // are joined with a semicolon, the primary's first.
        QTest::newRow("the watcher never answered")
            << int(P::unknown) << int(P::absent)
            << "no StatusNotifierWatcher; no XEmbed system tray";
        // One tray that shows the icon is enough; the reason of the other is not reported.
        QTest::newRow("shown by the watcher") << int(P::shown) << int(P::absent) << "";
        QTest::newRow("shown by the fallback") << int(P::absent) << int(P::shown) << "";
    }
    void theGracePeriodReportsAMissingTrayOnce() {
        QFETCH(int, primary);
        QFETCH(int, fallback);
        QFETCH(QString, reason);
        Fixture f;
        QSignalSpy missing(&f.tray, &TrayIcon::noTray);
        f.tray.start();
        f.primary->set(P(primary));
        f.fallback->set(P(fallback));
        // Called after both presences are set, since this is the moment at which they are judged.
        f.tray.gracePeriodEnded();
        if (reason.isEmpty()) {
            QCOMPARE(missing.size(), 0);
        } else {
            QCOMPARE(missing.size(), 1);
            QCOMPARE(missing.first().first().toString(), reason);
        }
    }

    // After a missing tray was reported, the first tray to show the icon is reported too, once.
    void aTrayThatShowsUpLateIsReported() {
        Fixture f;
        QSignalSpy appeared(&f.tray, &TrayIcon::trayAppeared);
        f.tray.start();
        f.primary->set(P::unknown);
        f.primary->set(P::shown);
        // Shown within the grace period: nothing was reported as missing, so there is nothing to
        // take back.
        QCOMPARE(appeared.size(), 0);
        f.primary->set(P::absent);
        f.fallback->set(P::absent);
        // With both absent, this reports the missing tray and makes the next appearance worth
        // telling.
        f.tray.gracePeriodEnded();
        QCOMPARE(appeared.size(), 0);
        f.fallback->set(P::shown);
        QCOMPARE(appeared.size(), 1);
        f.primary->set(P::shown);
        // The primary taking over from the fallback is no second appearance.
        QCOMPARE(appeared.size(), 1);
    }

    void withoutAFallbackOnlyTheWatcherCounts() {
        // Built without Fixture, which always supplies a fallback.
        EngineFixture engine;
        auto* primary = new FakeTrayItem(QStringLiteral("no StatusNotifierWatcher"));
        TrayIcon tray(*engine.engine, *engine.settings, std::unique_ptr<TrayItem>(primary),
                      nullptr);
        QSignalSpy missing(&tray, &TrayIcon::noTray);
        tray.start();
        primary->set(P::absent);
        tray.gracePeriodEnded();
        QCOMPARE(missing.size(), 1);
        // A single reason stands alone, without a separator.
        QCOMPARE(missing.first().first().toString(), QStringLiteral("no StatusNotifierWatcher"));
    }

    // Both trays get the same look; it follows the session.
    void theLookFollowsTheSession_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<bool>("accent");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("guide");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("below a minute")
            << "jiggler" << 3.0 << "cup.and.saucer.fill" << true << "0:27"
            << "0:00"
            << "Tovani, Active · 0:27";
        QTest::newRow("smart, minutes") << "smart" << 3.0 << "cup.and.saucer.fill" << true << "2:00"
                                        << "0:00"
                                        << "Tovani, Active · 2:00";
        QTest::newRow("keepAwake") << "keepAwake" << 3.0 << "cup.and.saucer.fill" << true << ""
                                   << ""
                                   << "Tovani, Active";
    }
    void theLookFollowsTheSession() {
        QFETCH(QString, mode);
        QFETCH(double, elapsed);
        // Fetched by hand because it is compared with the result of a comparison; the string
        // columns go through QTEST.
        QFETCH(bool, accent);
        Fixture f;
        f.engine.settings->setShowMenuBarCountdown(true);
        f.engine.settings->setMode(*EnumText::fromRaw<OperatingMode::Value>(mode));
        f.tray.start();
        // Before the session the cup is empty and not in the accent colour, so the values checked
        // below must have come with the start.
        QCOMPARE(f.primary->look.symbol, QStringLiteral("cup.and.saucer"));
        QVERIFY(f.primary->look.tint != QColor::fromRgbF(0.95f, 0.58f, 0.16f));

        f.engine.engine->start(Session::StartTrigger::manual);
        f.engine.tickAfter(elapsed);
        // The fallback is not wanted here, as the primary's presence is still unknown, yet it must
        // have the same look, ready for when it has to step in.
        for (FakeTrayItem* item : {f.primary, f.fallback}) {
            QTEST(item->look.symbol, "symbol");
            // The colours are compared exactly, so the tint must be made from the same three
            // fractions.
            QCOMPARE(item->look.tint == QColor::fromRgbF(0.95f, 0.58f, 0.16f), accent);
            QTEST(item->look.label, "label");
            QTEST(item->look.labelGuide, "guide");
            QTEST(item->look.toolTip, "toolTip");
        }
    }

    void theGuideKeepsTheRoomOfTheLongerForm() {
        Fixture f;
        f.engine.settings->setShowMenuBarCountdown(true);
        f.engine.settings->setMode(OperatingMode::jiggler);
        f.engine.settings->setIntervalSeconds(3600);
        f.tray.start();
        f.engine.engine->start(Session::StartTrigger::manual);
        f.engine.tickAfter(1);
        // 3600 less one second is 3599, or 59 minutes and 59 seconds. The guide follows with five
        // characters, where a time below ten minutes has four.
        QCOMPARE(f.primary->look.label, QStringLiteral("59:59"));
        QCOMPARE(f.primary->look.labelGuide, QStringLiteral("00:00"));
    }

    void clicksArePassedOn() {
        // The tray is not started in this test: clicks must be passed on from construction, and
        // from either item, wanted or not.
        Fixture f;
        QSignalSpy activated(&f.tray, &TrayIcon::activated);
        QSignalSpy menu(&f.tray, &TrayIcon::contextMenuRequested);
        QSignalSpy middle(&f.tray, &TrayIcon::secondaryActivated);
        emit f.primary->activated(QRect(10, 0, 1, 1));
        // A rectangle of another size than the one above, to show that it is handed on unchanged.
        emit f.fallback->contextMenuRequested(QRect(20, 0, 22, 22));
        emit f.fallback->secondaryActivated();
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.first().first().toRect(), QRect(10, 0, 1, 1));
        QCOMPARE(menu.first().first().toRect(), QRect(20, 0, 22, 22));
        QCOMPARE(middle.size(), 1);
    }
};

QTEST_MAIN(TestTrayIcon)
#include "tst_trayicon.moc"
