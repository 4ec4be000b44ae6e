/*
 * Sends notifications through LinuxNotifications to a mocked org.freedesktop.Notifications daemon
 * on a private D-Bus and reads back the Notify calls that reached it. One test posts directly, one
 * asks NotificationService for authorization with and without a daemon, and one drives a
 * SessionController through starts and stops to check the wording. Where a daemon is wanted, its
 * template is started before LinuxNotifications is built on the connection. Each test creates its
 * own bus, so recorded calls do not carry over. The calls arrive asynchronously, which is why
 * counts are polled before contents are compared.
 */
#include "dbusmockfixture.h"
#include "enginefixture.h"
#include "linuxnotifications.h"
#include "mockqueries.h"

#include <QDBusArgument>
#include <QDBusInterface>
#include <QTest>

namespace {
struct Notified {
    QString app;
    quint32 replaces;
    QString summary;
    QString body;
    QVariantMap hints;
};

// Positions follow the Notify signature of the desktop notifications standard: 0 app name, 1
// replaced id, 3 summary, 4 body, 6 hints. The icon (2), actions (5) and timeout (7) are not read.
// A missing argument yields a default value, because QList::value() does not fail beyond the end.
QList<Notified> notifyCalls(QDBusConnection bus) {
    QList<Notified> list;
    for (const QVariantList& args : MockQueries::methodCalls(
             bus, QStringLiteral("org.freedesktop.Notifications"),
             QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("Notify"))) {
        Notified n;
        n.app = args.value(0).toString();
        n.replaces = args.value(1).toUInt();
        n.summary = args.value(3).toString();
        n.body = args.value(4).toString();
        // The hints are a nested a{sv} map, which QtDBus leaves as a QDBusArgument inside the
        // variant; it has to be streamed out to become a QVariantMap.
        args.value(6).value<QDBusArgument>() >> n.hints;
        list << n;
    }
    return list;
}
} // namespace

class TestNotifications : public QObject {
    Q_OBJECT

private slots:
    void postsDistinctSilentNotifications();
    void authorizationAnswersOnceLater_data();
    void authorizationAnswersOnceLater();
    void engineTexts();
};

void TestNotifications::postsDistinctSilentNotifications() {
    PrivateBus bus;
    QVERIFY(bus.startTemplate(QStringLiteral("notification_daemon"), false,
                              QStringLiteral("org.freedesktop.Notifications")));
    QDBusConnection connection = bus.connect(QStringLiteral("n"));
    LinuxNotifications notifications(connection);
    notifications.post(QStringLiteral("Tovani is on"), QStringLiteral("Keep Awake for 15 min."));
    // The same text again on purpose: two identical posts must arrive as two calls, not be merged.
    notifications.post(QStringLiteral("Tovani is on"), QStringLiteral("Keep Awake for 15 min."));
    QTRY_COMPARE(notifyCalls(connection).size(), 2);
    for (const Notified& n : notifyCalls(connection)) {
        QCOMPARE(n.app, QStringLiteral("Tovani"));
        // An id of 0 asks the daemon for a new notification instead of replacing an earlier one.
        QCOMPARE(n.replaces, 0u);
        QCOMPARE(n.summary, QStringLiteral("Tovani is on"));
        QCOMPARE(n.body, QStringLiteral("Keep Awake for 15 min."));
        QCOMPARE(n.hints.value(QStringLiteral("desktop-entry")).toString(),
                 QStringLiteral("app.tovani.Tovani"));
        QCOMPARE(n.hints.value(QStringLiteral("suppress-sound")).toBool(), true);
    }
}

void TestNotifications::authorizationAnswersOnceLater_data() {
    QTest::addColumn<bool>("serverRunning");
    QTest::newRow("server") << true;
    QTest::newRow("no server") << false;
}

// The answer must come after requestAuthorization() has returned, exactly once, and be true just
// when a daemon is on the bus.
void TestNotifications::authorizationAnswersOnceLater() {
    QFETCH(bool, serverRunning);
    PrivateBus bus;
    if (serverRunning)
        QVERIFY(bus.startTemplate(QStringLiteral("notification_daemon"), false,
                                  QStringLiteral("org.freedesktop.Notifications")));
    LinuxNotifications platform(bus.connect(QStringLiteral("n")));
    TempStore store;
    auto settings = store.makeSettings();
    NotificationService service(*settings, platform);

    QList<bool> answers;
    service.requestAuthorization([&](bool granted) { answers << granted; });
    // The event loop has not run yet, so an answer here would mean the callback was called from
    // inside the request.
    QVERIFY(answers.isEmpty());
    QTRY_COMPARE(answers.size(), 1);
    QCOMPARE(answers.at(0), serverRunning);
    // Leaves time for a second answer, which the polling above would miss because it stops at the
    // first.
    QTest::qWait(50);
    QCOMPARE(answers.size(), 1);
}

void TestNotifications::engineTexts() {
    PrivateBus bus;
    QVERIFY(bus.startTemplate(QStringLiteral("notification_daemon"), false,
                              QStringLiteral("org.freedesktop.Notifications")));
    QDBusConnection connection = bus.connect(QStringLiteral("n"));
    LinuxNotifications platform(connection);
    EngineFixture f;
    NotificationService service(*f.settings, platform);
    SessionController engine(SessionDependencies{*f.settings, *f.battery, *f.system, *f.permissions,
                                                 service, f.power, f.pointer, f.idle, f.clock});
    using Trigger = Session::StartTrigger;
    using Stop = Session::StopReason;
    // These settings produce the "Keep Awake for 15 min." body expected of every successful start
    // below.
    f.settings->setMode(OperatingMode::keepAwake);
    f.settings->setSessionPreset(SessionPreset::minutes15);
    f.settings->setStopOnLowBattery(true);

    engine.start(Trigger::manual);    // Tovani is on
    engine.stop(Stop::manual);        // nothing
    engine.start(Trigger::schedule);  // Tovani is on
    engine.stop(Stop::scheduleEnded); // Scheduled session ended
    engine.start(Trigger::hotKey);    // Tovani is on
    // 15 minutes are 15 * 60 = 900 steps of one second, so the session runs out on the last tick.
    for (int i = 0; i < 900; ++i) {   // Session complete
        f.clock.advance(1);
        engine.tick();
    }
    engine.start(Trigger::manual); // Tovani is on
    // 18% lies under the 20% limit while a session is running, which ends it. The charge stays
    // there for the next start, which is therefore refused with a different text.
    f.setBattery(18, true);        // Tovani stopped
    engine.start(Trigger::launch); // Tovani didn't start
    f.setBattery(80, false);
    engine.start(Trigger::manual); // Tovani is on
    engine.shutdown();             // nothing

    // Nine notifications: five starts, three endings and one refused start. The manual stop and
    // the shutdown add no entry, so an unwanted notification from the stop would shift the rows
    // after it.
    const QList<std::pair<QString, QString>> expected{
        {"Tovani is on", "Keep Awake for 15 min."},
        {"Tovani is on", "Keep Awake for 15 min."},
        {"Scheduled session ended", "Your computer can sleep normally again."},
        {"Tovani is on", "Keep Awake for 15 min."},
        {"Session complete", "Your computer can sleep normally again."},
        {"Tovani is on", "Keep Awake for 15 min."},
        {"Tovani stopped", "Battery at 18% is below your limit."},
        {"Tovani didn't start", "Battery is at 18%, below your 20% limit."},
        {"Tovani is on", "Keep Awake for 15 min."},
    };
    // Waiting for the full count first also keeps calls.at(i) within range below.
    QTRY_COMPARE(notifyCalls(connection).size(), expected.size());
    const auto calls = notifyCalls(connection);
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(calls.at(i).summary, expected.at(i).first);
        QCOMPARE(calls.at(i).body, expected.at(i).second);
    }

    f.settings->setNotificationsEnabled(false);
    engine.start(Trigger::manual);
    // An absent call cannot be polled for, so this waits a fixed time. The unchanged count also
    // rules out a late tenth call from the sequence above.
    QTest::qWait(100);
    QCOMPARE(notifyCalls(connection).size(), expected.size());
}

QTEST_GUILESS_MAIN(TestNotifications)
#include "tst_notifications.moc"
