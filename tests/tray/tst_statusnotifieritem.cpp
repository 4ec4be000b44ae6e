// Tovani's own StatusNotifierItem against a watcher and a host on a private bus: registration at
// start, when a watcher appears later and after it restarts; the properties and signals a host
// reads; the clicks it sends; and the label counting down during a session.
#include "dbusmockfixture.h"
#include "enginefixture.h"
#include "statusnotifieritem.h"
#include "statusnotifierprobe.h"
#include "testwatcher.h"
#include "trayicon.h"

#include <QDBusConnectionInterface>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {
using P = TrayItem::Presence;

// Builds the look a tray item is given, with a fixed grey tint and no further tooltip text. The
// guide is the label with its digits turned to zeros, so "0:27" gives "0:00" and an empty label
// gives an empty guide.
TrayLook look(const QString& symbol, const QString& label, const QString& toolTip) {
    QString guide = label;
    guide.replace(QRegularExpression(QStringLiteral("\\d")), QStringLiteral("0"));
    return TrayLook{symbol, QColor(0x8a, 0x8a, 0x8a), label, guide, toolTip, {}};
}

// The order of the members matters: the watcher, the host and the item all connect to the bus in
// their initialisers, so the bus comes first and is destroyed last. The watcher is only
// constructed here; a test starts it at the moment its case needs.
struct Fixture {
    PrivateBus bus;
    TestWatcher watcher{bus.address()};
    // The host has a connection of its own, so what it reads and sends crosses the bus as it would
    // from another process.
    QDBusConnection host = bus.connect(QStringLiteral("host"));
    std::unique_ptr<StatusNotifierItem> item =
        std::make_unique<StatusNotifierItem>(bus.connect(QStringLiteral("tovani")));

    // The item has a look before it is wanted. signalsOnlyWhatChanged() sets this same look again
    // and expects silence, so the two must stay equal.
    Fixture() { item->setLook(look(QStringLiteral("cup.and.saucer"), {}, "Tovani, Inactive")); }
    // Asks the item for its name, so it cannot be used once a test has reset the item.
    StatusNotifierProbe probe() { return StatusNotifierProbe(host, item->serviceName()); }
};
} // namespace

// Registration is a conversation over the bus, so a test asks for the icon with setWanted(true)
// and then polls presence() with QTRY_COMPARE, which keeps the event loop running. Names and
// probes are used only after the item is shown.
class TestStatusNotifierItem : public QObject {
    Q_OBJECT

private slots:
    // A failure here stops QtTest from running the test functions, so a machine that cannot start
    // the bus gives one failure and not a row of timeouts.
    void initTestCase() { QVERIFY(PrivateBus().isRunning()); }

    void registersWithARunningWatcher() {
        Fixture f;
        QVERIFY(f.watcher.start());
        f.item->setWanted(true);
        QTRY_COMPARE(f.item->presence(), P::shown);
        // The whole list is compared, so registering twice would fail as well.
        QCOMPARE(f.watcher.registrations(), QStringList{f.item->serviceName()});
        QVERIFY(f.item->serviceName().startsWith(QStringLiteral("org.kde.StatusNotifierItem-")));
        QCOMPARE(f.item->absenceReason(), QString());
    }

    void registersWhenAWatcherAppearsLater() {
        Fixture f;
        // Set up before the item is wanted, so that the step to absent is counted.
        QSignalSpy presence(f.item.get(), &TrayItem::presenceChanged);
        f.item->setWanted(true);
        QTRY_COMPARE(f.item->presence(), P::absent);
        QCOMPARE(f.item->absenceReason(), QStringLiteral("no StatusNotifierWatcher"));

        QVERIFY(f.watcher.start());
        QTRY_COMPARE(f.item->presence(), P::shown);
        QCOMPARE(f.watcher.registrations(), QStringList{f.item->serviceName()});
        // One change to absent and one to shown, with nothing announced in between.
        QCOMPARE(presence.size(), 2);
    }

    void registersAgainWhenThePanelRestarts() {
        Fixture f;
        QVERIFY(f.watcher.start());
        f.item->setWanted(true);
        QTRY_COMPARE(f.item->presence(), P::shown);

        f.watcher.stop();
        QTRY_COMPARE(f.item->presence(), P::absent);
        // A watcher that was there and went has another reason than one that was not found at all.
        QCOMPARE(f.item->absenceReason(), QStringLiteral("the StatusNotifierWatcher has gone"));
        QVERIFY(f.watcher.start());
        QTRY_COMPARE(f.item->presence(), P::shown);
        // The log of registrations outlives stop(), so it holds the name twice, while the
        // restarted watcher lists the item once.
        QCOMPARE(f.watcher.registrations(),
                 QStringList({f.item->serviceName(), f.item->serviceName()}));
        QCOMPARE(f.watcher.registeredItems(), QStringList{f.item->serviceName()});
    }

    void aWatcherWithoutAHostShowsNothingUntilOneComes() {
        Fixture f;
        // The argument leaves out the host: there is a watcher to register with, but nobody to
        // draw the icon.
        QVERIFY(f.watcher.start(false));
        f.item->setWanted(true);
        QTRY_COMPARE(f.item->presence(), P::absent);
        QCOMPARE(f.item->absenceReason(),
                 QStringLiteral("a StatusNotifierWatcher without a tray host"));
        // The item has registered although it counts as absent; what it still waits for is the
        // host.
        QCOMPARE(f.watcher.registrations().size(), 1);
        f.watcher.addHost();
        QTRY_COMPARE(f.item->presence(), P::shown);
    }

    void leavesTheBusWhenGone() {
        Fixture f;
        QVERIFY(f.watcher.start());
        f.item->setWanted(true);
        QTRY_COMPARE(f.item->presence(), P::shown);
        // Kept in a copy, since the item is gone by the time the name is looked up again.
        const QString name = f.item->serviceName();
        // Shows that the name was taken at first; without this the last check could pass for a
        // name nobody ever owned.
        QVERIFY(f.host.interface()->isServiceRegistered(name).value());
        f.item.reset();
        QTRY_VERIFY(!f.host.interface()->isServiceRegistered(name).value());
    }

    void theHostReadsTheProperties() {
        Fixture f;
        QVERIFY(f.watcher.start());
        f.item->setWanted(true);
        QTRY_COMPARE(f.item->presence(), P::shown);
        // Set after the registration, so the properties must come from the current look and not
        // from the one the item registered with.
        f.item->setLook(look(QStringLiteral("cup.and.saucer.fill"), QStringLiteral("0:27"),
                             QStringLiteral("Tovani, Active · 0:27")));
        StatusNotifierProbe probe = f.probe();
        const QVariantMap all = probe.properties();
        QCOMPARE(all.value(QStringLiteral("Category")).toString(),
                 QStringLiteral("ApplicationStatus"));
        QCOMPARE(all.value(QStringLiteral("Id")).toString(), QStringLiteral("tovani"));
        QCOMPARE(all.value(QStringLiteral("Title")).toString(), QStringLiteral("Tovani"));
        QCOMPARE(all.value(QStringLiteral("Status")).toString(), QStringLiteral("Active"));
        // False tells the host to send a left click as Activate instead of opening a menu for it.
        QCOMPARE(all.value(QStringLiteral("ItemIsMenu")).toBool(), false);
        QCOMPARE(all.value(QStringLiteral("XAyatanaLabel")).toString(), QStringLiteral("0:27"));
        // The guide has the length of the label with neutral digits, which lets a host reserve a
        // steady width while the seconds change.
        QCOMPARE(all.value(QStringLiteral("XAyatanaLabelGuide")).toString(),
                 QStringLiteral("0:00"));
        QCOMPARE(probe.toolTipTitle(), QStringLiteral("Tovani, Active · 0:27"));
        QCOMPARE(probe.iconSizes(),
                 (QList<QSize>{{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}}));
    }

    void signalsOnlyWhatChanged() {
        Fixture f;
        QVERIFY(f.watcher.start());
        f.item->setWanted(true);
        QTRY_COMPARE(f.item->presence(), P::shown);
        StatusNotifierProbe probe = f.probe();
        // The bus keeps the order of messages from one sender, so the reply to this call comes in
        // behind the signals sent before it. That makes a count of zero meaningful without a fixed
        // wait.
        const auto settle = [&] { probe.properties(); }; // every signal sent before arrives

        // Equal to the look from the fixture's constructor.
        f.item->setLook(look(QStringLiteral("cup.and.saucer"), {}, "Tovani, Inactive"));
        settle();
        QCOMPARE(probe.newIcons + probe.newToolTips + probe.labels.size(), 0);

        f.item->setLook(look(QStringLiteral("cup.and.saucer.fill"), QStringLiteral("0:27"),
                             QStringLiteral("Tovani, Active · 0:27")));
        settle();
        QCOMPARE(probe.newIcons, 1);
        QCOMPARE(probe.newToolTips, 1);
        QCOMPARE(probe.labels, QStringList{"0:27"});
        QCOMPARE(probe.guides, QStringList{"0:00"});

        // Only the time differs from the look before: the label and the tooltip are announced
        // again, while the icon count stays at one.
        f.item->setLook(look(QStringLiteral("cup.and.saucer.fill"), QStringLiteral("0:26"),
                             QStringLiteral("Tovani, Active · 0:26")));
        settle();
        QCOMPARE(probe.newIcons, 1);
        QCOMPARE(probe.newToolTips, 2);
        QCOMPARE(probe.labels, QStringList({"0:27", "0:26"}));
    }

    void clicks_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QString>("signal"); // empty: nothing happens
        QTest::newRow("left") << "Activate" << QVariantList{120, 7} << "activated";
        QTest::newRow("right") << "ContextMenu" << QVariantList{300, 9} << "contextMenu";
        QTest::newRow("middle") << "SecondaryActivate" << QVariantList{120, 7} << "secondary";
        // Scroll carries a distance and a direction, not a point. The call must still be answered,
        // but none of the three signals may follow.
        QTest::newRow("wheel") << "Scroll" << QVariantList{120, QStringLiteral("vertical")} << "";
    }
    void clicks() {
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);
        QFETCH(QString, signal);
        Fixture f;
        QVERIFY(f.watcher.start());
        f.item->setWanted(true);
        QTRY_COMPARE(f.item->presence(), P::shown);
        QSignalSpy activated(f.item.get(), &TrayItem::activated);
        QSignalSpy menu(f.item.get(), &TrayItem::contextMenuRequested);
        QSignalSpy secondary(f.item.get(), &TrayItem::secondaryActivated);
        StatusNotifierProbe probe = f.probe();
        QVERIFY(probe.call(method, arguments));
        // A fixed wait and not a poll, because most of the counts below are expected to be zero
        // and a poll would accept them at once.
        QTest::qWait(50); // the click is acted on after the answer
        // The comparison becomes 1 for the expected signal and 0 for the others: "right" gives 0,
        // 1, 0 and the wheel row gives three zeros.
        QCOMPARE(activated.size(), int(signal == QLatin1String("activated")));
        QCOMPARE(menu.size(), int(signal == QLatin1String("contextMenu")));
        QCOMPARE(secondary.size(), int(signal == QLatin1String("secondary")));
        // At the point clicked, in the screen's coordinates.
        const QRect at(arguments[0].toInt(), arguments[1].toInt(), 1, 1);
        // The position is read only if the signal came, since first() needs a non-empty spy. A
        // left click at 120, 7 must carry the one-pixel rectangle there.
        if (!activated.isEmpty())
            QCOMPARE(activated.first().first().toRect(), at);
        if (!menu.isEmpty())
            QCOMPARE(menu.first().first().toRect(), at);
    }

    // During a pointer-nudging session with the countdown on, the label reads the seconds to
    // the next nudge, once a second; otherwise it is empty and nothing is sent while ticking.
    void theLabelCountsDownOnlyWithTheCountdownOn() {
        // Set up by hand instead of with Fixture, because here the item must belong to a TrayIcon
        // that feeds it from the engine.
        PrivateBus bus;
        TestWatcher watcher(bus.address());
        QVERIFY(watcher.start());
        EngineFixture engine;
        engine.access.preflight = true;
        engine.permissions->refresh();
        engine.settings->setMode(OperatingMode::jiggler);
        // Set explicitly, as the labels expected below count down from 30.
        engine.settings->setIntervalSeconds(30);
        engine.settings->setShowMenuBarCountdown(true);
        // The plain pointer is kept for questions; the tray takes ownership on the next line, so
        // it is valid only as long as the tray.
        auto* item = new StatusNotifierItem(bus.connect(QStringLiteral("tovani")));
        TrayIcon tray(*engine.engine, *engine.settings, std::unique_ptr<TrayItem>(item), nullptr);
        tray.start();
        QTRY_COMPARE(item->presence(), P::shown);
        // Created before the session starts, so that it also hears the first label, 0:30.
        StatusNotifierProbe probe(bus.connect(QStringLiteral("host")), item->serviceName());
        QCOMPARE(probe.stringProperty(QStringLiteral("XAyatanaLabel")), QString());

        engine.engine->start(Session::StartTrigger::manual);
        engine.tickAfter(3);
        QCOMPARE(probe.stringProperty(QStringLiteral("XAyatanaLabel")), QStringLiteral("0:27"));
        // Two ticks of one second, so that 0:26 and 0:25 are each sent; a single step of two would
        // skip one.
        engine.tickAfter(1);
        engine.tickAfter(1);
        QCOMPARE(probe.stringProperty(QStringLiteral("XAyatanaLabel")), QStringLiteral("0:25"));
        // The start itself sends 0:30, and the step of three seconds goes straight to 0:27.
        QCOMPARE(probe.labels, QStringList({"0:30", "0:27", "0:26", "0:25"}));
        QCOMPARE(probe.toolTipTitle(), QStringLiteral("Tovani, Active · 0:25"));

        engine.settings->setShowMenuBarCountdown(false);
        QCOMPARE(probe.stringProperty(QStringLiteral("XAyatanaLabel")), QString());
        // Copied after the property was read, so the signal for the emptied label is already in
        // the list.
        const QStringList before = probe.labels;
        const int tips = probe.newToolTips;
        for (int i = 0; i < 3; ++i)
            engine.tickAfter(1);
        // A round trip that brings in whatever the three ticks might have sent before the counts
        // are compared.
        probe.properties();
        QCOMPARE(probe.labels, before);
        QCOMPARE(probe.newToolTips, tips);
        QCOMPARE(probe.toolTipTitle(), QStringLiteral("Tovani, Active"));
    }
};

QTEST_MAIN(TestStatusNotifierItem)
#include "tst_statusnotifieritem.moc"
