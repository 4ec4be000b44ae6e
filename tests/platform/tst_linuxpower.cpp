/*
 * Checks which desktop service keeps the computer or its display awake, what that service is
 * asked, and that it gets its cookie or lock back. A test starts mock services on private buses,
 * builds LinuxPowerAssertions on the connections, takes a hold, then reads the mocks' call logs or
 * logind's inhibitor list. Order matters: except where a late or returning service is the point,
 * the mocks run before the hold is asked for. Answers and releases travel as bus messages, so many
 * checks retry while the event loop runs. Some tests put a SessionController on top and drive the
 * same path through starting and stopping a session.
 */
#include "compositorinput.h"
#include "dbusmockfixture.h"
#include "enginefixture.h"
#include "linuxpowerassertions.h"
#include "mockdesktop.h"
#include "mockqueries.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QTest>

using Mechanism = LinuxPowerAssertions::Mechanism;
using namespace std::chrono_literals;

namespace {
// Compared word for word with the inhibitor's "why" and with the arguments the mocks logged, so it
// has to reach the services unchanged.
const QString reason = QStringLiteral("Tovani is keeping this computer awake");
// The two types are served by different mechanisms. Here PowerManagement, the GNOME session
// manager and logind carry the system type, while ScreenSaver and the zero motion carry the
// display type.
const QString systemType = QStringLiteral("PreventUserIdleSystemSleep");
const QString displayType = QStringLiteral("PreventUserIdleDisplaySleep");
// The control interface that python-dbusmock adds to its objects. It sets a mock up and is no part
// of the service being imitated.
const QString mockInterface = QStringLiteral("org.freedesktop.DBus.Mock");
using namespace MockQueries;

// A desktop that begins with two empty buses; each with...() call adds one service and returns
// whether that worked. Tests declare it before the LinuxPowerAssertions that uses its connections,
// so it is destroyed after it.
struct Desktop {
    PrivateBus system;
    PrivateBus session;
    // Members are initialised in the order they are declared, so both buses have to stand above
    // the connections made from them.
    QDBusConnection systemConnection = system.connect(QStringLiteral("sys"));
    QDBusConnection sessionConnection = session.connect(QStringLiteral("ses"));

    // logind comes from a ready dbusmock template, so tests look at the inhibitors it lists
    // instead of a logged Inhibit call.
    bool withLogind() {
        return system.startTemplate(QStringLiteral("logind"), true,
                                    QStringLiteral("org.freedesktop.login1"));
    }
    // `onActivity`: what SimulateUserActivity does.
    bool withScreenSaver(const QString& onActivity = QString()) {
        const QString name = QStringLiteral("org.freedesktop.ScreenSaver");
        const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");
        // The mock has to own its name before methods can be added, and && stops at the first step
        // that fails. 31 is the cookie Inhibit hands out; a correct release passes that same 31 to
        // UnInhibit.
        return session.startPlainMock(name, path, name) &&
               addMethod(sessionConnection, name, path, name, QStringLiteral("Inhibit"), "ss", "u",
                         "ret = 31") &&
               addMethod(sessionConnection, name, path, name, QStringLiteral("UnInhibit"), "u", "",
                         "") &&
               addMethod(sessionConnection, name, path, name,
                         QStringLiteral("SimulateUserActivity"), "", "", onActivity);
    }
    // GNOME's screen saver proxy: it inhibits, but answers declared activity with an error.
    bool withDeafScreenSaver() {
        // The text is the Python body of SimulateUserActivity. Raising the exception there makes
        // the mock send a D-Bus error in place of a reply, while Inhibit goes on answering 31.
        return withScreenSaver(QStringLiteral(
            "import dbus\nraise dbus.exceptions.DBusException('This method is not implemented', "
            "name='org.freedesktop.DBus.Error.NotSupported')"));
    }
    // Unlike the screen saver, this service's interface name differs from its bus name. Its cookie
    // is 42, where the others give 31 and 7, so a cookie handed back to the wrong service would
    // show.
    bool withPowerManagement() {
        const QString name = QStringLiteral("org.freedesktop.PowerManagement");
        const QString path = QStringLiteral("/org/freedesktop/PowerManagement/Inhibit");
        const QString iface = QStringLiteral("org.freedesktop.PowerManagement.Inhibit");
        return session.startPlainMock(name, path, iface) &&
               addMethod(sessionConnection, name, path, iface, QStringLiteral("Inhibit"), "ss", "u",
                         "ret = 42") &&
               addMethod(sessionConnection, name, path, iface, QStringLiteral("UnInhibit"), "u", "",
                         "");
    }
    // A power manager that takes `seconds` to answer each Inhibit.
    bool withSlowPowerManagement(int seconds) {
        const QString name = QStringLiteral("org.freedesktop.PowerManagement");
        const QString path = QStringLiteral("/org/freedesktop/PowerManagement/Inhibit");
        const QString iface = QStringLiteral("org.freedesktop.PowerManagement.Inhibit");
        // The sleep blocks the mock's whole process, not just the one call: an UnInhibit or a
        // question about its log sent meanwhile is answered only after it ends. Timeouts in tests
        // that use this must therefore be well above `seconds`.
        return session.startPlainMock(name, path, iface) &&
               addMethod(sessionConnection, name, path, iface, QStringLiteral("Inhibit"), "ss", "u",
                         QStringLiteral("import time\ntime.sleep(%1)\nret = 42").arg(seconds)) &&
               addMethod(sessionConnection, name, path, iface, QStringLiteral("UnInhibit"), "u", "",
                         "");
    }
    bool withGnomeSession() {
        const QString name = QStringLiteral("org.gnome.SessionManager");
        const QString path = QStringLiteral("/org/gnome/SessionManager");
        // GNOME's Inhibit takes four arguments, "susu", against "ss" elsewhere, and its release is
        // spelled Uninhibit with a small i. D-Bus method names are case-sensitive, so the two
        // spellings can't be swapped.
        return session.startPlainMock(name, path, name) &&
               addMethod(sessionConnection, name, path, name, QStringLiteral("Inhibit"), "susu",
                         "u", "ret = 7") &&
               addMethod(sessionConnection, name, path, name, QStringLiteral("Uninhibit"), "u", "",
                         "");
    }
    // Offers nothing but the manager's Version property, on the system bus. Call it before
    // LinuxPowerAssertions is built, as the GNOME flags depend on that version.
    bool withSystemd(const QString& version) {
        const QString name = QStringLiteral("org.freedesktop.systemd1");
        const QString path = QStringLiteral("/org/freedesktop/systemd1");
        const QString iface = QStringLiteral("org.freedesktop.systemd1.Manager");
        if (!system.startPlainMock(name, path, iface, true))
            return false;
        QDBusInterface mock(name, path, mockInterface, systemConnection);
        // The property's value is wrapped in a QDBusVariant because AddProperty expects a D-Bus
        // variant; a bare string would not match its signature. An error reply makes the function
        // return false.
        return mock.call(QStringLiteral("AddProperty"), iface, QStringLiteral("Version"),
                         QVariant::fromValue(QDBusVariant(version)))
                   .type() == QDBusMessage::ReplyMessage;
    }
};
// A wlroots compositor's virtual pointer, as far as holding the display goes: it counts the
// zero motions it takes, while it is offered.
struct FakeVirtualPointer final : CompositorInput {
    // False plays a compositor that has no virtual pointer or, when switched off during a test,
    // one that has gone away.
    bool offered = true;
    int motions = 0;
    // The result tells the caller whether the motion was taken. A refused one leaves the count as
    // it is.
    bool sendZeroMotion() override {
        if (offered)
            ++motions;
        return offered;
    }
};
// Short enough for several periods to pass within a test, and given to setMotionPeriod before a
// hold is created.
constexpr auto shortPeriod = 40ms;
// No motion comes over several periods.
bool staysStill(const FakeVirtualPointer& pointer) {
    // Waits 8 × 40 = 320 ms with the event loop running, so a motion timer that is still active
    // gets several chances to fire. A plain sleep would keep it from firing and prove nothing.
    const int before = pointer.motions;
    QTest::qWait(int(8 * shortPeriod.count()));
    return pointer.motions == before;
}

// Asks for an assertion and waits for the desktop's answer; the id, or none when refused.
std::optional<quint32> create(LinuxPowerAssertions& power, const QString& type, int level = 255) {
    // Stays empty until the callback runs, which keeps "no answer yet" apart from "refused".
    std::optional<std::pair<int, quint32>> answer;
    power.createAssertion(type, level, reason,
                          [&](int code, quint32 id) { answer = std::pair(code, id); });
    // The answer may come during createAssertion or later from the bus. The condition is tested
    // against what the callback stored, so both orders work; without the event loop running here a
    // bus reply would not be delivered.
    if (!QTest::qWaitFor([&] { return answer.has_value(); }, 10000))
        return std::nullopt;
    // Code 0 means granted: (0, 5) gives 5, while a pair with another code gives none. Zero is a
    // code here, not an id, so callers test the optional and not the number.
    return answer->first == 0 ? std::optional(answer->second) : std::nullopt;
}
} // namespace

// The slots share no state. Each builds its own buses and services, so a mock started by one can't
// change which mechanism another gets.
class TestLinuxPower : public QObject {
    Q_OBJECT

private slots:
    void logindIdleLockWhenNothingElse();
    void powerManagementPreferred();
    void gnomeFlagsFollowSystemdVersion_data();
    void gnomeFlagsFollowSystemdVersion();
    void displayThroughScreenSaver();
    void displayFailsWithoutAnyService();
    void userActivity();
    void displayOnWlroots_data();
    void displayOnWlroots();
    void wlrootsMotionGivesWayToAScreenSaver();
    void wlrootsMotionEndsWithTheCompositor();
    void wlrootsActivityIsMotion();
    void unheardActivityHoldsTheDisplayInstead();
    void slowServiceNeverHoldsUpTheEngine();
    void engineHoldsExactlyWhatTheModeNeeds_data();
    void engineHoldsExactlyWhatTheModeNeeds();
    void holdsFollowAServiceThatRestarts_data();
    void holdsFollowAServiceThatRestarts();
};

// The session bus is empty, so the system hold has only logind to go to.
void TestLinuxPower::logindIdleLockWhenNothingElse() {
    Desktop d;
    QVERIFY(d.withLogind());
    LinuxPowerAssertions power(d.sessionConnection, d.systemConnection);
    const auto created = create(power, systemType);
    QVERIFY(created);
    const quint32 id = *created;
    QCOMPARE(power.mechanismOf(id), std::optional(Mechanism::logind));

    // One inhibitor of the "idle" kind and nothing more: a wider "what", or a second entry, would
    // block more than the hold is meant to.
    const auto list = logindInhibitors(d.systemConnection);
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.at(0).what, QStringLiteral("idle"));
    QCOMPARE(list.at(0).who, QStringLiteral("Tovani"));
    QCOMPARE(list.at(0).why, reason);
    QCOMPARE(list.at(0).mode, QStringLiteral("block"));

    // The release reports success at once, but logind drops the inhibitor on its own side a little
    // later, so the list is polled until it is empty.
    QCOMPARE(power.releaseAssertion(id), 0);
    QTRY_VERIFY(logindInhibitors(d.systemConnection).isEmpty());
    // The first release used the id up; a second one has to report failure by a code other than 0.
    QVERIFY(power.releaseAssertion(id) != 0);
}

void TestLinuxPower::powerManagementPreferred() {
    Desktop d;
    QVERIFY(d.withLogind());
    QVERIFY(d.withPowerManagement());
    LinuxPowerAssertions power(d.sessionConnection, d.systemConnection);
    const auto created = create(power, systemType);
    QVERIFY(created);
    const quint32 id = *created;
    QCOMPARE(power.mechanismOf(id), std::optional(Mechanism::powerManagement));
    // The choice is exclusive: with PowerManagement holding, logind must not be holding as well.
    QVERIFY(logindInhibitors(d.systemConnection).isEmpty());

    const QString name = QStringLiteral("org.freedesktop.PowerManagement");
    const QString path = QStringLiteral("/org/freedesktop/PowerManagement/Inhibit");
    QCOMPARE(methodCalls(d.sessionConnection, name, path, "Inhibit"),
             (QList<QVariantList>{{QStringLiteral("Tovani"), reason}}));
    power.releaseAssertion(id);
    // The argument is the service's own cookie, 42, and not the id that createAssertion gave. The
    // call may still be on its way when releaseAssertion returns, hence the retry.
    QTRY_COMPARE(methodCalls(d.sessionConnection, name, path, "UnInhibit"),
                 (QList<QVariantList>{{quint32(42)}}));
}

void TestLinuxPower::gnomeFlagsFollowSystemdVersion_data() {
    QTest::addColumn<QString>("version"); // empty: no systemd on the bus
    QTest::addColumn<quint32>("flags");
    // An unknown version gets the same flags as the newer systemd. Only the older row differs, and
    // its string has a distribution suffix, so "252.30-1~deb12u2" has to be understood as 252
    // despite what follows.
    QTest::newRow("unknown") << QString() << 8u;
    QTest::newRow("252") << "252.30-1~deb12u2" << 4u;
    QTest::newRow("257") << "257.4" << 8u;
}

void TestLinuxPower::gnomeFlagsFollowSystemdVersion() {
    QFETCH(QString, version);
    QFETCH(quint32, flags);
    Desktop d;
    QVERIFY(d.withGnomeSession());
    if (!version.isEmpty())
        QVERIFY(d.withSystemd(version));
    LinuxPowerAssertions power(d.sessionConnection, d.systemConnection);
    const auto created = create(power, systemType);
    QVERIFY(created);
    const quint32 id = *created;
    QCOMPARE(power.mechanismOf(id), std::optional(Mechanism::gnomeSession));

    const QString name = QStringLiteral("org.gnome.SessionManager");
    const QString path = QStringLiteral("/org/gnome/SessionManager");
    // The logged call is compared as a whole, so the application id, the reason and the order of
    // arguments are checked along with the flags. There must also be exactly one call.
    QCOMPARE(methodCalls(d.sessionConnection, name, path, "Inhibit"),
             (QList<QVariantList>{{QStringLiteral("app.tovani.Tovani"), 0u, reason, flags}}));
    power.releaseAssertion(id);
    QTRY_COMPARE(methodCalls(d.sessionConnection, name, path, "Uninhibit"),
                 (QList<QVariantList>{{7u}}));
}

void TestLinuxPower::displayThroughScreenSaver() {
    Desktop d;
    QVERIFY(d.withScreenSaver());
    LinuxPowerAssertions power(d.sessionConnection, d.systemConnection);
    const auto created = create(power, displayType);
    QVERIFY(created);
    const quint32 id = *created;
    QCOMPARE(power.mechanismOf(id), std::optional(Mechanism::screenSaver));
    const QString name = QStringLiteral("org.freedesktop.ScreenSaver");
    const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");
    QCOMPARE(methodCalls(d.sessionConnection, name, path, "Inhibit"),
             (QList<QVariantList>{{QStringLiteral("Tovani"), reason}}));
    power.releaseAssertion(id);
    QTRY_COMPARE(methodCalls(d.sessionConnection, name, path, "UnInhibit"),
                 (QList<QVariantList>{{31u}}));
}

// Both buses are empty and no virtual pointer is passed, so nothing can carry a hold and create
// gives none.
void TestLinuxPower::displayFailsWithoutAnyService() {
    Desktop d;
    LinuxPowerAssertions power(d.sessionConnection, d.systemConnection);
    QVERIFY(!create(power, displayType));
    QVERIFY(!create(power, systemType));
    QVERIFY(!create(power, QStringLiteral("Other")));
    QVERIFY(!create(power, systemType, 100));
}

void TestLinuxPower::userActivity() {
    Desktop d;
    QVERIFY(d.withScreenSaver());
    LinuxPowerAssertions power(d.sessionConnection, d.systemConnection);
    quint32 id = 0;
    // The id goes in and comes out: 0 asks for a new one, and a later call with that id keeps it.
    // The result is there at once, although the service has yet to answer.
    QCOMPARE(power.declareUserActivity(reason, 0, id), 0);
    const quint32 first = id;
    QVERIFY(first != 0);
    QCOMPARE(power.declareUserActivity(reason, 0, id), 0);
    QCOMPARE(id, first);
    // Both declarations must reach the service, even though they share one id; repeating an id is
    // no reason to skip the call.
    QTRY_COMPARE(methodCalls(d.sessionConnection, QStringLiteral("org.freedesktop.ScreenSaver"),
                             QStringLiteral("/org/freedesktop/ScreenSaver"), "SimulateUserActivity")
                     .size(),
                 2);
    // Heard: nothing is held for it.
    QVERIFY(!power.mechanismOf(id));
}

void TestLinuxPower::displayOnWlroots_data() {
    QTest::addColumn<bool>("screenSaver");
    QTest::addColumn<bool>("virtualPointer");
    QTest::newRow("sway") << false << true;
    QTest::newRow("no virtual pointer") << false << false;
    // With both on offer the screen saver has to win, which makes the motion a fallback and not an
    // addition.
    QTest::newRow("screen saver wins") << true << true;
}

// sway has no ScreenSaver service and counts only input against its idle timeouts: a display
// hold there is a zero motion at once and at every period, until released.
void TestLinuxPower::displayOnWlroots() {
    QFETCH(bool, screenSaver);
    QFETCH(bool, virtualPointer);
    Desktop d;
    if (screenSaver)
        QVERIFY(d.withScreenSaver());
    FakeVirtualPointer pointer;
    pointer.offered = virtualPointer;
    LinuxPowerAssertions power(d.sessionConnection, d.systemConnection, nullptr, &pointer);
    power.setMotionPeriod(shortPeriod);
    const auto created = create(power, displayType);
    // Nothing is left to hold the display with, so the request has to be refused and not granted
    // without effect.
    if (!screenSaver && !virtualPointer) {
        QVERIFY(!created);
        return;
    }
    QVERIFY(created);
    if (screenSaver) {
        QCOMPARE(power.mechanismOf(*created), std::optional(Mechanism::screenSaver));
        QVERIFY(staysStill(pointer));
        QCOMPARE(pointer.motions, 0);
        return;
    }
    QCOMPARE(power.mechanismOf(*created), std::optional(Mechanism::zeroMotion));
    // The first motion goes out with the hold itself. The later ones wait for the period's timer,
    // so the count is still 1 here.
    QCOMPARE(pointer.motions, 1);
    QTRY_VERIFY(pointer.motions >= 3);
    // A second hold shares the one period.
    const auto second = create(power, displayType);
    QVERIFY(second);
    QCOMPARE(power.releaseAssertion(*created), 0);
    // Counted anew after the first hold is released: from 4, say, the check passes at 7. Ending
    // one hold must not stop the motion while the other still needs it.
    const int before = pointer.motions;
    QTRY_VERIFY(pointer.motions > before + 2);
    QCOMPARE(power.releaseAssertion(*second), 0);
    // With the last hold gone the period has to end too.
    QVERIFY(staysStill(pointer));
}

// A screen saver that comes later takes the hold over, and the motion stops.
void TestLinuxPower::wlrootsMotionGivesWayToAScreenSaver() {
    MockDesktop d;
    FakeVirtualPointer pointer;
    LinuxPowerAssertions power(d.sessionBus, d.systemBus, nullptr, &pointer);
    power.setMotionPeriod(shortPeriod);
    const auto created = create(power, displayType);
    QVERIFY(created);
    QCOMPARE(power.mechanismOf(*created), std::optional(Mechanism::zeroMotion));
    // The hold already runs on motion when the service appears on the bus. It has to move over
    // under the same id, so whoever created it notices nothing.
    QVERIFY(d.startCookieService(MockDesktop::screenSaver));
    QTRY_COMPARE(power.mechanismOf(*created), std::optional(Mechanism::screenSaver));
    // Exactly one cookie: the move asks for a single inhibit, and that one stays held.
    QCOMPARE(d.cookiesOut(MockDesktop::screenSaver), 1);
    QVERIFY(staysStill(pointer));
}

// The compositor went away: nothing more is sent, and the hold ends quietly when released.
void TestLinuxPower::wlrootsMotionEndsWithTheCompositor() {
    Desktop d;
    FakeVirtualPointer pointer;
    LinuxPowerAssertions power(d.sessionConnection, d.systemConnection, nullptr, &pointer);
    power.setMotionPeriod(shortPeriod);
    const auto created = create(power, displayType);
    QVERIFY(created);
    pointer.offered = false;
    QVERIFY(staysStill(pointer));
    QCOMPARE(pointer.motions, 1);
    // The id is still known although its mechanism no longer works, so the release reports
    // success.
    QCOMPARE(power.releaseAssertion(*created), 0);
}

// wlroots' simulate_user_activity reaches only the sender's own timer: declared activity is a
// zero motion there, which counts as heard, so nothing is held in its place.
void TestLinuxPower::wlrootsActivityIsMotion() {
    Desktop d;
    QVERIFY(d.withDeafScreenSaver());
    FakeVirtualPointer pointer;
    LinuxPowerAssertions power(d.sessionConnection, d.systemConnection, nullptr, &pointer);
    quint32 id = 0;
    QCOMPARE(power.declareUserActivity(reason, 0, id), 0);
    // The motion is sent within declareUserActivity, before the screen saver has answered, so no
    // retry is needed.
    QCOMPARE(pointer.motions, 1);
    QTRY_COMPARE(methodCalls(d.sessionConnection, QStringLiteral("org.freedesktop.ScreenSaver"),
                             QStringLiteral("/org/freedesktop/ScreenSaver"), "SimulateUserActivity")
                     .size(),
                 1);
    // The log shows that the call arrived, not that its error reply was handled. Pending replies
    // are delivered here first, since an error handled later could still set off a hold after the
    // check below.
    QCoreApplication::processEvents();
    QVERIFY(!power.mechanismOf(id));
    QCOMPARE(pointer.motions, 1);
}

// Where nothing hears declared activity (GNOME on Wayland), the display is held in its place
// under the activity's id, once however often it is declared, until that id is released.
void TestLinuxPower::unheardActivityHoldsTheDisplayInstead() {
    Desktop d;
    QVERIFY(d.withDeafScreenSaver());
    LinuxPowerAssertions power(d.sessionConnection, d.systemConnection);
    const QString name = QStringLiteral("org.freedesktop.ScreenSaver");
    const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");
    quint32 id = 0;
    QCOMPARE(power.declareUserActivity(reason, 0, id), 0);
    // The hold begins only when the error reply to SimulateUserActivity arrives, so right after
    // the declaration there may be no mechanism yet.
    QTRY_COMPARE(power.mechanismOf(id), std::optional(Mechanism::screenSaver));
    QCOMPARE(methodCalls(d.sessionConnection, name, path, "Inhibit"),
             (QList<QVariantList>{{QStringLiteral("Tovani"), reason}}));
    QCOMPARE(power.declareUserActivity(reason, 0, id), 0);
    // Each declaration still tries the service, giving two calls here, while the Inhibit count
    // checked further down stays at 1.
    QTRY_COMPARE(methodCalls(d.sessionConnection, name, path, "SimulateUserActivity").size(), 2);
    // One release ends the hold, however many declarations led to it, and the single cookie 31
    // goes back.
    QCOMPARE(power.releaseAssertion(id), 0);
    QTRY_COMPARE(methodCalls(d.sessionConnection, name, path, "UnInhibit"),
                 (QList<QVariantList>{{31u}}));
    QCOMPARE(methodCalls(d.sessionConnection, name, path, "Inhibit").size(), 1);
    QVERIFY(!power.mechanismOf(id));
}

// A power manager that answers after 3 s: the start returns at once with the lock pending; a
// stop before the answer gives the lock back as soon as it arrives, and a later start gets its
// own.
void TestLinuxPower::slowServiceNeverHoldsUpTheEngine() {
    Desktop d;
    QVERIFY(d.withSlowPowerManagement(3));
    LinuxPowerAssertions linux(d.sessionConnection, d.systemConnection);
    EngineFixture f;
    // Declared last and so destroyed first, while `linux` and the fixture's objects that it was
    // given still exist.
    SessionController engine(SessionDependencies{*f.settings, *f.battery, *f.system, *f.permissions,
                                                 *f.notifications, linux, f.pointer, f.idle,
                                                 f.clock});
    const auto kind = PowerAssertionService::Kind::system;
    const QString name = QStringLiteral("org.freedesktop.PowerManagement");
    const QString path = QStringLiteral("/org/freedesktop/PowerManagement/Inhibit");
    f.settings->setMode(OperatingMode::keepAwake);

    engine.start(Session::StartTrigger::manual);
    QVERIFY(engine.state().isActive());
    QVERIFY(engine.power().isPending(kind)); // asked, not answered: the start did not wait
    engine.stop(Session::StopReason::manual);
    // The stop drops the pending state at once, though the service has not answered the first
    // request yet.
    QVERIFY(!engine.power().isPending(kind));
    // The first Inhibit still succeeds about 3 s after it was sent, with nobody left to want it.
    // Its cookie 42 has to go back by itself, or the computer would stay awake with no session
    // running. The 10 s limit leaves room for the mock's sleep.
    QTRY_COMPARE_WITH_TIMEOUT(methodCalls(d.sessionConnection, name, path, "UnInhibit"),
                              (QList<QVariantList>{{quint32(42)}}), 10000);
    QVERIFY(!engine.power().isHeld(kind));

    engine.start(Session::StartTrigger::manual);
    QVERIFY(engine.power().isPending(kind));
    QTRY_VERIFY_WITH_TIMEOUT(engine.power().isHeld(kind), 10000);
    // Two requests for two starts: the second asks for a lock of its own and does not take over
    // the one that was abandoned.
    QCOMPARE(methodCalls(d.sessionConnection, name, path, "Inhibit").size(), 2);
}

void TestLinuxPower::engineHoldsExactlyWhatTheModeNeeds_data() {
    QTest::addColumn<OperatingMode::Value>("mode");
    QTest::addColumn<int>("logindLocks");
    QTest::addColumn<int>("screenSaverInhibits");
    QTest::newRow("keepAwake") << OperatingMode::keepAwake << 1 << 0;
    // Keeping the display awake takes both halves: a logind lock for the system and a screen saver
    // inhibit for the display. keepAwake must leave the screen saver alone.
    QTest::newRow("displayAwake") << OperatingMode::displayAwake << 1 << 1;
}

void TestLinuxPower::engineHoldsExactlyWhatTheModeNeeds() {
    QFETCH(OperatingMode::Value, mode);
    QFETCH(int, logindLocks);
    QFETCH(int, screenSaverInhibits);
    Desktop d;
    QVERIFY(d.withLogind());
    QVERIFY(d.withScreenSaver());
    LinuxPowerAssertions linux(d.sessionConnection, d.systemConnection);

    EngineFixture f;
    SessionController engine(SessionDependencies{*f.settings, *f.battery, *f.system, *f.permissions,
                                                 *f.notifications, linux, f.pointer, f.idle,
                                                 f.clock});
    f.settings->setMode(mode);
    engine.start(Session::StartTrigger::manual);
    QTRY_COMPARE(logindInhibitors(d.systemConnection).size(), logindLocks);
    // In the displayAwake row this waits for the screen saver's answer, so the number of Inhibit
    // calls below can be compared without a retry. In the keepAwake row it expects no display
    // hold.
    QTRY_COMPARE(engine.power().isHeld(PowerAssertionService::Kind::display),
                 screenSaverInhibits > 0);
    const QString name = QStringLiteral("org.freedesktop.ScreenSaver");
    const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");
    QCOMPARE(methodCalls(d.sessionConnection, name, path, "Inhibit").size(), screenSaverInhibits);

    engine.stop(Session::StopReason::manual);
    QTRY_VERIFY(logindInhibitors(d.systemConnection).isEmpty());
    // As many releases as inhibits: one for displayAwake, none for keepAwake.
    QTRY_COMPARE(methodCalls(d.sessionConnection, name, path, "UnInhibit").size(),
                 screenSaverInhibits);
}

void TestLinuxPower::holdsFollowAServiceThatRestarts_data() {
    QTest::addColumn<QString>("service"); // empty: logind
    QTest::addColumn<OperatingMode::Value>("mode");
    QTest::newRow("PowerManagement")
        << MockDesktop::powerManagement.name << OperatingMode::keepAwake;
    QTest::newRow("GNOME session manager")
        << MockDesktop::gnomeSession.name << OperatingMode::keepAwake;
    QTest::newRow("ScreenSaver") << MockDesktop::screenSaver.name << OperatingMode::displayAwake;
    QTest::newRow("logind") << QString() << OperatingMode::keepAwake;
}

// The service holding a session's lock crashes and comes back: the session runs on and its
// lock is taken again from the new instance; after a stop, a return takes nothing.
void TestLinuxPower::holdsFollowAServiceThatRestarts() {
    QFETCH(QString, service);
    QFETCH(OperatingMode::Value, mode);
    MockDesktop d;
    QVERIFY(d.startLogind()); // also the system half of displayAwake
    // Stays empty in the logind row, whose service name matches none of the three; the lambdas
    // below use that to tell logind from the cookie services.
    std::optional<MockDesktop::CookieService> cookies;
    for (const auto& s :
         {MockDesktop::powerManagement, MockDesktop::gnomeSession, MockDesktop::screenSaver}) {
        if (s.name == service)
            cookies = s;
    }
    // Used for the first start and for both restarts, so a returning service is set up just as it
    // was at first.
    const auto start = [&] { return cookies ? d.startCookieService(*cookies) : d.startLogind(); };
    const QString name = cookies ? cookies->name : QStringLiteral("org.freedesktop.login1");
    if (cookies)
        QVERIFY(start());
    // Locks taken from the service now running.
    const auto held = [&] {
        // A restarted mock has handed out nothing yet, so a 1 after the restart can come only from
        // a lock taken anew, not from one left over.
        return cookies ? d.cookiesOut(*cookies) : inhibitorCount(d.systemBus);
    };
    LinuxPowerAssertions linux(d.sessionBus, d.systemBus);
    EngineFixture f;
    SessionController engine(SessionDependencies{*f.settings, *f.battery, *f.system, *f.permissions,
                                                 *f.notifications, linux, f.pointer, f.idle,
                                                 f.clock});
    const auto kind = mode == OperatingMode::displayAwake ? PowerAssertionService::Kind::display
                                                          : PowerAssertionService::Kind::system;
    f.settings->setMode(mode);
    engine.start(Session::StartTrigger::manual);
    // Waits until the engine has its answer; stopping the service earlier would test a request
    // under way instead of a lock that is held.
    QTRY_VERIFY(engine.power().isHeld(kind));
    QCOMPARE(held(), 1);

    QVERIFY(d.stop(name));
    QVERIFY(start());
    // Taking the lock again starts when the name returns to the bus and needs another round of
    // messages, so the count climbs from 0 to 1 with a delay.
    QTRY_COMPARE(held(), 1);
    QVERIFY(engine.state().isActive());
    QVERIFY(engine.power().isHeld(kind));

    engine.stop(Session::StopReason::manual);
    QTRY_COMPARE(held(), 0);

    // The same restart with no session running: this time the service's return must not bring the
    // released lock back.
    QVERIFY(d.stop(name));
    QVERIFY(start());
    // The new owner is announced before this answer; whatever it set off has been sent
    // before the mock is asked below.
    QVERIFY((cookies ? d.sessionBus : d.systemBus).interface()->isServiceRegistered(name).value());
    QCoreApplication::processEvents();
    // A plain compare, because retrying would accept a 0 seen before a late request arrived.
    QCOMPARE(held(), 0);
    QVERIFY(!engine.state().isActive());
}

// Runs the slots under a QCoreApplication, which supplies the event loop for the bus replies and
// timers and needs no display server.
QTEST_GUILESS_MAIN(TestLinuxPower)
#include "tst_linuxpower.moc"
