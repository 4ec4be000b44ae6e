/*
 * Runs a LinuxSystemStateSource against mocked D-Bus services and checks which events come out of
 * the SystemStateMonitor it feeds. init() gives each test a new bus, a logind mock with session c1
 * and a monitor whose events are collected in a list. A test first sets up whatever decides the
 * session lookup, such as XDG_SESSION_ID, an added mock method or running screen savers, and then
 * calls createSource(). After that it changes mock state through helpers that all end in
 * mockCall(), and compares the whole event list, so a surplus or repeated event fails as much as a
 * missing one.
 */
#include "dbusmockfixture.h"
#include "linuxsystemstatesource.h"
#include "systemstatemonitor.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

using Event = SystemStateMonitor::Event;

namespace {
const QString login1 = QStringLiteral("org.freedesktop.login1");
const QString managerPath = QStringLiteral("/org/freedesktop/login1");
const QString sessionPath = QStringLiteral("/org/freedesktop/login1/session/c1");
const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString mockInterface = QStringLiteral("org.freedesktop.DBus.Mock");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// The helpers pass the service name as the D-Bus interface too, so a saver needs no third field.
struct Saver {
    QString service;
    QString path;
};
const Saver freedesktopSaver{QStringLiteral("org.freedesktop.ScreenSaver"),
                             QStringLiteral("/org/freedesktop/ScreenSaver")};
const Saver gnomeSaver{QStringLiteral("org.gnome.ScreenSaver"),
                       QStringLiteral("/org/gnome/ScreenSaver")};
const Saver xfceSaver{QStringLiteral("org.xfce.ScreenSaver"),
                      QStringLiteral("/org/xfce/ScreenSaver")};
} // namespace

// logind and the screen savers stood in for by python3-dbusmock on one private bus, which
// serves as both the system and the session bus. The source and the test share one connection,
// so a signal a mock emits while answering a call is dispatched by the next processEvents().
class TestLinuxSystemStateSource : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sleepAndWake();
    void lockedHint();
    void blankingIsNoLockWhereLogindTells();
    void screenSaversWithoutALogindSession();
    void unlockWhileUnlockedIsDropped();
    void sessionActive();
    void switchingBackToALockedSession();
    void stateAtStartIsOnlyTheBaseline();
    void sessionByPid();
    void autoSessionAsLastResort();

private:
    // Calls a mock and lets whatever it emitted meanwhile reach the source.
    void mockCall(const QString& service, const QString& path, const QString& interface,
                  const QString& method, const QVariantList& args);
    void emitSignal(const QString& service, const QString& path, const QString& interface,
                    const QString& name, const QString& signature, const QVariantList& args);
    void startSaver(const Saver& saver);
    void saverActive(const Saver& saver, bool active);
    void setSession(const QString& property, bool value);
    void createSource();

    std::unique_ptr<PrivateBus> bus;
    // QDBusConnection has no default constructor, hence the placeholder; init() assigns the real
    // connection.
    QDBusConnection connection{QString()};
    // Declared ahead of source, which is built on *monitor, so that implicit destruction also
    // takes the source first.
    std::unique_ptr<SystemStateMonitor> monitor;
    std::unique_ptr<LinuxSystemStateSource> source;
    QList<Event> events;
    bool offMainThread = false;
};

void TestLinuxSystemStateSource::init() {
    events.clear();
    offMainThread = false;
    bus = std::make_unique<PrivateBus>();
    QVERIFY(bus->isRunning());
    QVERIFY(bus->startTemplate(QStringLiteral("logind"), true, login1));
    connection = bus->connect(QStringLiteral("state-test"));
    QVERIFY(connection.isConnected());
    // The id c1 appears here, in XDG_SESSION_ID and at the end of sessionPath, and the three must
    // agree. The explicit uint matters because Qt marshals a plain int as the D-Bus type i, not u.
    mockCall(
        login1, managerPath, mockInterface, QStringLiteral("AddSession"),
        {QStringLiteral("c1"), QStringLiteral("seat0"), uint(1000), QStringLiteral("user"), true});
    // Only a default: the source is built later, in createSource(), so a test can still override
    // or unset the variable first.
    qputenv("XDG_SESSION_ID", "c1");
    monitor = std::make_unique<SystemStateMonitor>();
    connect(monitor.get(), &SystemStateMonitor::eventOccurred, this, [this](Event e) {
        events << e;
        offMainThread |= QThread::currentThread() != QCoreApplication::instance()->thread();
    });
}

void TestLinuxSystemStateSource::cleanup() {
    QVERIFY(!offMainThread);
    // Users go before what they use: the source was built on the monitor and the connection, and
    // the connection handle is dropped before its bus is stopped.
    source.reset();
    monitor.reset();
    connection = QDBusConnection(QString());
    bus.reset();
    qunsetenv("XDG_SESSION_ID");
}

// The call blocks until the mock has answered, and an error reply fails the test with the D-Bus
// message. Tests that expect nothing to happen rely on the processEvents() here: they compare
// straight after the call, without waiting.
void TestLinuxSystemStateSource::mockCall(const QString& service, const QString& path,
                                          const QString& interface, const QString& method,
                                          const QVariantList& args) {
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(args);
    const QDBusMessage reply = connection.call(message);
    QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
    QCoreApplication::processEvents();
}

void TestLinuxSystemStateSource::emitSignal(const QString& service, const QString& path,
                                            const QString& interface, const QString& name,
                                            const QString& signature, const QVariantList& args) {
    // args travels as one nested list, which Qt marshals as an array of variants, while signature
    // tells the mock which types to send. For example, "b" with {true} emits a signal carrying a
    // single boolean.
    mockCall(service, path, mockInterface, QStringLiteral("EmitSignal"),
             {interface, name, signature, args});
}

void TestLinuxSystemStateSource::startSaver(const Saver& saver) {
    QVERIFY(bus->startPlainMock(saver.service, saver.path, saver.service));
}

// Emits the signal and nothing more: no state is kept in the mock, so the same value can be sent
// repeatedly or without a matching earlier one.
void TestLinuxSystemStateSource::saverActive(const Saver& saver, bool active) {
    emitSignal(saver.service, saver.path, saver.service, QStringLiteral("ActiveChanged"),
               QStringLiteral("b"), {active});
}

void TestLinuxSystemStateSource::setSession(const QString& property, bool value) {
    if (property == QStringLiteral("LockedHint"))
        mockCall(login1, sessionPath, sessionInterface, QStringLiteral("SetLockedHint"), {value});
    else
        mockCall(login1, sessionPath, propertiesInterface, QStringLiteral("Set"),
                 {sessionInterface, property, QVariant::fromValue(QDBusVariant(value))});
}

void TestLinuxSystemStateSource::createSource() {
    source = std::make_unique<LinuxSystemStateSource>(*monitor, connection, connection);
    // The spy is attached after construction, so sessionReady has to arrive from the event loop;
    // one emitted inside the constructor would be missed and wait() would time out. The signal is
    // expected even when no session is found, and hasSession() and sessionPath() are read only
    // after it.
    QSignalSpy ready(source.get(), &LinuxSystemStateSource::sessionReady);
    QVERIFY(ready.wait());
}

void TestLinuxSystemStateSource::sleepAndWake() {
    createSource();
    // Repeated sleep announcements are not merged: true, true, false must give two willSleep
    // events and one didWake. This differs from locking, where repeats are dropped.
    for (bool start : {true, true, false})
        emitSignal(login1, managerPath, QStringLiteral("org.freedesktop.login1.Manager"),
                   QStringLiteral("PrepareForSleep"), QStringLiteral("b"), {start});
    QTRY_COMPARE(events, (QList<Event>{Event::willSleep, Event::willSleep, Event::didWake}));
}

void TestLinuxSystemStateSource::lockedHint() {
    createSource();
    QCOMPARE(source->sessionPath(), sessionPath);
    setSession(QStringLiteral("LockedHint"), true);
    // Waits until the lock has reached the monitor before the hint is cleared, so the two changes
    // are seen one after the other.
    QTRY_VERIFY(monitor->isScreenLocked());
    setSession(QStringLiteral("LockedHint"), false);
    QTRY_COMPARE(events, (QList<Event>{Event::locked, Event::unlocked}));
}

// GNOME raises ActiveChanged when the screen merely dims: with a logind session, only its
// LockedHint locks.
void TestLinuxSystemStateSource::blankingIsNoLockWhereLogindTells() {
    startSaver(freedesktopSaver);
    QVERIFY(bus->startTemplate(QStringLiteral("gnome_screensaver"), false, gnomeSaver.service));
    createSource();
    QVERIFY(source->hasSession());

    saverActive(freedesktopSaver, true);
    // This mock comes from a template with a SetActive method, so the signal results from the call
    // instead of being injected as in saverActive().
    mockCall(gnomeSaver.service, gnomeSaver.path, gnomeSaver.service, QStringLiteral("SetActive"),
             {true});
    // Checked without waiting, since mockCall() has already dispatched what the savers sent.
    QVERIFY(events.isEmpty());
    QVERIFY(!monitor->isScreenLocked());

    setSession(QStringLiteral("LockedHint"), true);
    QTRY_COMPARE(events, QList<Event>{Event::locked});
    saverActive(freedesktopSaver, false); // the screen lights up behind the lock screen
    QCOMPARE(events, QList<Event>{Event::locked});
    setSession(QStringLiteral("LockedHint"), false);
    QTRY_COMPARE(events, (QList<Event>{Event::locked, Event::unlocked}));
}

// Without a logind session the screen savers are all there is; several report one lock.
void TestLinuxSystemStateSource::screenSaversWithoutALogindSession() {
    qputenv("XDG_SESSION_ID", "gone"); // no such session, and no GetSessionByPID
    startSaver(freedesktopSaver);
    QVERIFY(bus->startTemplate(QStringLiteral("gnome_screensaver"), false, gnomeSaver.service));
    startSaver(xfceSaver);
    createSource();
    QVERIFY(!source->hasSession());

    // The first saver to report active locks; the reports of the other two must add nothing to the
    // list.
    saverActive(freedesktopSaver, true);
    QTRY_COMPARE(events, QList<Event>{Event::locked});
    mockCall(gnomeSaver.service, gnomeSaver.path, gnomeSaver.service, QStringLiteral("SetActive"),
             {true});
    saverActive(xfceSaver, true);
    QCOMPARE(events, QList<Event>{Event::locked});

    // The first saver to report inactive unlocks, although the other two have not yet done so.
    // Savers are not counted, and the two later reports find the monitor unlocked and are dropped.
    saverActive(xfceSaver, false);
    QTRY_COMPARE(events, (QList<Event>{Event::locked, Event::unlocked}));
    saverActive(freedesktopSaver, false);
    mockCall(gnomeSaver.service, gnomeSaver.path, gnomeSaver.service, QStringLiteral("SetActive"),
             {false});
    QCOMPARE(events, (QList<Event>{Event::locked, Event::unlocked}));
}

void TestLinuxSystemStateSource::unlockWhileUnlockedIsDropped() {
    // An id that matches no session leaves the source without one, so the saver signals count.
    // Unsetting the variable would not do: autoSessionAsLastResort() shows that the source then
    // settles on autoSessionPath.
    qputenv("XDG_SESSION_ID", "gone");
    startSaver(freedesktopSaver);
    createSource();
    saverActive(freedesktopSaver, false);
    QCOMPARE(events, QList<Event>{});
    // Proves that the saver's signals do arrive, so the empty list above means a dropped unlock
    // and not a missing subscription.
    saverActive(freedesktopSaver, true);
    QTRY_COMPARE(events, QList<Event>{Event::locked});
}

void TestLinuxSystemStateSource::sessionActive() {
    createSource();
    // LockedHint stays false throughout, so losing Active is enough to lock and regaining it
    // enough to unlock.
    setSession(QStringLiteral("Active"), false); // switched to another user
    QTRY_COMPARE(events, QList<Event>{Event::locked});
    setSession(QStringLiteral("Active"), true);
    QTRY_COMPARE(events, (QList<Event>{Event::locked, Event::unlocked}));
}

void TestLinuxSystemStateSource::switchingBackToALockedSession() {
    createSource();
    // The session counts as locked while LockedHint is true or Active is false. Here the hint
    // locks, the switch away changes nothing, and the switch back must not unlock because the hint
    // is still set. Only clearing the hint yields unlocked.
    setSession(QStringLiteral("LockedHint"), true);
    setSession(QStringLiteral("Active"), false);
    setSession(QStringLiteral("Active"), true); // the lock screen is still up
    QTRY_COMPARE(events, QList<Event>{Event::locked});
    QVERIFY(monitor->isScreenLocked());
    setSession(QStringLiteral("LockedHint"), false);
    QTRY_COMPARE(events, (QList<Event>{Event::locked, Event::unlocked}));
}

void TestLinuxSystemStateSource::stateAtStartIsOnlyTheBaseline() {
    // Set before the source exists, so it is the initial value and not a change: no event, and the
    // monitor stays unlocked. Clearing it is dropped as well, and the next change to true is the
    // first one reported.
    setSession(QStringLiteral("LockedHint"), true);
    createSource();
    QVERIFY(!monitor->isScreenLocked());
    QVERIFY(events.isEmpty());
    setSession(QStringLiteral("LockedHint"), false);
    // Unlocking what the monitor never saw locked reports nothing.
    QCOMPARE(events, QList<Event>{});
    setSession(QStringLiteral("LockedHint"), true);
    QTRY_COMPARE(events, QList<Event>{Event::locked});
}

void TestLinuxSystemStateSource::sessionByPid() {
    qunsetenv("XDG_SESSION_ID");
    // Adds the lookup to the mock before the source asks for it: it takes a uint32 and returns an
    // object path, with the Python code assigning the result to ret. The path must equal
    // sessionPath, because setSession() below changes that object.
    mockCall(login1, managerPath, mockInterface, QStringLiteral("AddMethod"),
             {QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("GetSessionByPID"),
              QStringLiteral("u"), QStringLiteral("o"),
              QStringLiteral("ret = '/org/freedesktop/login1/session/c1'")});
    createSource();
    QCOMPARE(source->sessionPath(), sessionPath);
    setSession(QStringLiteral("LockedHint"), true);
    QTRY_COMPARE(events, QList<Event>{Event::locked});
}

void TestLinuxSystemStateSource::autoSessionAsLastResort() {
    qunsetenv("XDG_SESSION_ID");
    createSource(); // the mock has no GetSessionByPID
    // With neither an id in the environment nor a lookup by process, the source must still become
    // ready and hold this fixed path.
    QCOMPARE(source->sessionPath(), LinuxSystemStateSource::autoSessionPath);
}

// Provides a QCoreApplication without a GUI, whose event loop the D-Bus signals and the QTRY
// macros need. The .moc include must follow the class, as Q_OBJECT is used in a .cpp file.
QTEST_GUILESS_MAIN(TestLinuxSystemStateSource)
#include "tst_linuxsystemstatesource.moc"
