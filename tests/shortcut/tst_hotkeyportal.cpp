/*
 * Runs the portal platform, mostly under the real hot-key service, against a scripted portal
 * object on a bus of its own. The setup for each test adds Python bodies for CreateSession and
 * BindShortcuts, which answer through a Response signal on a request object and note what was
 * bound or closed. Tests set a combination, wait for shortcutsBound, then read those notes back
 * over D-Bus or emit Activated themselves. The session handle is read only after that wait,
 * because it arrives with the portal's answer.
 */
#include "dbusmockfixture.h"
#include "hotkeyservice.h"
#include "portalhotkeyplatform.h"

#include <QDBusInterface>
#include <QDBusReply>
#include <QSignalSpy>
#include <QTest>

// The portal backend against a mock desktop portal on a private bus.

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString mockInterface = QStringLiteral("org.freedesktop.DBus.Mock");
const QString testInterface = QStringLiteral("app.tovani.Test");
// 0x1c0000 is control 0x40000 + option 0x80000 + command 0x100000, so the portal is expected to
// see CTRL+ALT+LOGO+k.
const KeyCombo ctrlAltSuperK{40, 0x1c0000, QStringLiteral("K")};

// Creates the request object and answers on it, as the portal does.
const char* respondCode = R"(
req = '/org/freedesktop/portal/desktop/request/SENDER/' + str(OPTIONS['handle_token'])
self.AddObject(req, 'org.freedesktop.portal.Request', {}, [])
objects[req].EmitSignal('org.freedesktop.portal.Request', 'Response', 'ua{sv}',
                        [dbus.UInt32(0), RESULTS])
ret = dbus.ObjectPath(req)
)";

// Runs ahead of respondCode in the same method body and leaves sess for the RESULTS text to use.
// Close runs on the session object, so it looks up the portal object and adds its own path to the
// list there, where the Closed method reads it.
const char* createSessionCode = R"(
sess = '/org/freedesktop/portal/desktop/session/SENDER/' + str(args[0]['session_handle_token'])
self.AddObject(sess, 'org.freedesktop.portal.Session', {}, [('Close', '', '',
    "p = objects['/org/freedesktop/portal/desktop']; p.closed = getattr(p, 'closed', []) + [self.path]")])
)";

// Notes the first shortcut of the call as "id trigger session", for example "toggle
// CTRL+ALT+LOGO+c " followed by the session path. Each bind adds one entry, so the length of the
// list is the number of binds.
const char* bindCode = R"(
self.triggers = getattr(self, 'triggers', []) + [
    str(args[1][0][0]) + ' ' + str(args[1][0][1]['preferred_trigger']) + ' ' + str(args[0])]
)";

// The text is taken by value because replace() changes it in place.
QString code(QString text, const QString& sender) {
    return text.replace("SENDER", sender);
}

} // namespace

class TestHotKeyPortal : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateBus> bus;
    // QDBusConnection has no default constructor, so an unconnected one holds the place until
    // init() assigns the real one.
    QDBusConnection connection{QString()};
    QString sender;

    // Built anew for each use, since the connection changes with every test.
    QDBusInterface mock() { return {portalService, portalPath, mockInterface, connection}; }

    QStringList listFromMock(const QString& method) {
        QDBusInterface test(portalService, portalPath, testInterface, connection);
        QDBusReply<QStringList> reply = test.call(method);
        // A failed call gives an empty list, the same as when nothing was noted.
        return reply.isValid() ? reply.value() : QStringList();
    }

    // Emits Activated and returns once it has reached this process.
    void activate(const QString& session, const QString& id) {
        // The test's own subscription is what is waited for. That also works for activations the
        // platform has to ignore, which leave no other trace to wait for.
        const int before = activationsSeen;
        QDBusReply<void> r =
            mock().call("EmitSignal", shortcutsInterface, "Activated", "osta{sv}",
                        QVariantList{QVariant::fromValue(QDBusObjectPath(session)), id,
                                     QVariant::fromValue(quint64(1)), QVariantMap()});
        // The QVERIFY and QTRY macros return from this helper only; the calling test goes on after
        // a failure here.
        QVERIFY2(r.isValid(), qPrintable(r.error().message()));
        QTRY_COMPARE(activationsSeen, before + 1);
    }
    int activationsSeen = 0;

public slots:
    // The signal's arguments are left out, which Qt allows for a slot; only the arrival counts.
    void sawActivation() { ++activationsSeen; }

private slots:
    void init() {
        bus = std::make_unique<PrivateBus>();
        QVERIFY(bus->isRunning());
        connection = bus->connect(QStringLiteral("portal-test"));
        activationsSeen = 0;
        connection.connect(portalService, portalPath, shortcutsInterface, "Activated", this,
                           SLOT(sawActivation()));
        // Turns the unique bus name into the form used in portal object paths: ":1.5" becomes
        // "1_5". The mock has to answer on the path built from it.
        sender = connection.baseService().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
        QVERIFY(bus->startPlainMock(portalService, portalPath, shortcutsInterface));

        // The options with the handle token are the only argument of CreateSession, hence args[0].
        // The session code must come first, because the result refers to sess.
        const QString create =
            code(QString::fromLatin1(createSessionCode) +
                     QString::fromLatin1(respondCode)
                         .replace("OPTIONS", "args[0]")
                         .replace("RESULTS", "{'session_handle': dbus.String(sess)}"),
                 sender);
        // BindShortcuts takes session, shortcuts, parent window and options, so here the handle
        // token is in args[3]. The result is an empty dictionary with an explicit signature, as
        // D-Bus cannot work out a type from no entries.
        const QString bind =
            code(QString::fromLatin1(bindCode) +
                     QString::fromLatin1(respondCode)
                         .replace("OPTIONS", "args[3]")
                         .replace("RESULTS", "dbus.Dictionary({}, signature='sv')"),
                 sender);
        auto m = mock();
        // An empty interface name adds the method to the mock's main interface, here the
        // GlobalShortcuts one. The two reading methods below go on a separate test interface.
        QDBusReply<void> r = m.call("AddMethod", "", "CreateSession", "a{sv}", "o", create);
        QVERIFY2(r.isValid(), qPrintable(r.error().message()));
        r = m.call("AddMethod", "", "BindShortcuts", "oa(sa{sv})sa{sv}", "o", bind);
        QVERIFY2(r.isValid(), qPrintable(r.error().message()));
        r = m.call("AddMethod", testInterface, "Triggers", "", "as",
                   "ret = getattr(self, 'triggers', [])");
        QVERIFY(r.isValid());
        r = m.call("AddMethod", testInterface, "Closed", "", "as",
                   "ret = getattr(self, 'closed', [])");
        QVERIFY(r.isValid());
    }

    void cleanup() {
        // The connection is let go before the bus it belongs to is taken down.
        connection = QDBusConnection(QString());
        bus.reset();
    }

    void preferredTrigger_data() {
        QTest::addColumn<quint32>("keyCode");
        QTest::addColumn<quint32>("carbon");
        QTest::addColumn<QString>("trigger");
        // 0x1900 is 0x1000 for control, 0x0800 for option and 0x0100 for command; key code 8 gives
        // the final c.
        QTest::newRow("default") << 8u << 0x1900u << "CTRL+ALT+LOGO+c";
        QTest::newRow("shift-F5") << 96u << 0x0200u << "SHIFT+F5";
        QTest::newRow("super-space") << 49u << 0x0100u << "LOGO+space";
        // A key without a portal name gives an empty string, not the modifiers alone.
        QTest::newRow("unknown key") << 63u << 0x0100u << "";
    }

    void preferredTrigger() {
        QFETCH(quint32, keyCode);
        QFETCH(quint32, carbon);
        QFETCH(QString, trigger);
        QCOMPARE(PortalHotKeyPlatform::preferredTrigger(keyCode, carbon), trigger);
    }

    void bindsAndTriggers() {
        PortalHotKeyPlatform platform(connection);
        // The spy is attached before update(), so the signal cannot come before anyone listens.
        QSignalSpy bound(&platform, &PortalHotKeyPlatform::shortcutsBound);
        HotKeyService service(platform);
        int triggers = 0;
        QObject::connect(&service, &HotKeyService::triggered, [&] { ++triggers; });
        service.update(KeyCombo::defaultHotKey());
        QVERIFY(bound.wait());
        const QString session = platform.sessionHandle();
        QCOMPARE(listFromMock("Triggers"), QStringList{"toggle CTRL+ALT+LOGO+c " + session});

        // Someone else's session and another shortcut are not ours.
        activate(portalPath + "/session/other/x", "toggle");
        // Right session, wrong shortcut id; the call above has the id right and the session wrong.
        activate(session, "other");
        activate(session, "toggle");
        QTRY_COMPARE(triggers, 1);
        // Leaves time for a late trigger from the two foreign activations, which would raise the
        // count above 1.
        QTest::qWait(50);
        QCOMPARE(triggers, 1);
    }

    // One session for the program's life: a new combination binds again in it, the same one
    // (suspending and resuming around a recording) does not, and while suspended activations
    // go unanswered. Only the end of the program closes the session.
    void oneSessionBindsOnlyRealChanges() {
        // Both outlive the block below, because the session path is still needed after the
        // platform is gone.
        int triggers = 0;
        QString session;
        {
            PortalHotKeyPlatform platform(connection);
            QSignalSpy bound(&platform, &PortalHotKeyPlatform::shortcutsBound);
            HotKeyService service(platform);
            QObject::connect(&service, &HotKeyService::triggered, [&] { ++triggers; });
            service.update(KeyCombo::defaultHotKey());
            QVERIFY(bound.wait());
            session = platform.sessionHandle();
            QVERIFY(!session.isEmpty());

            // The second bind must name the same session as the first, which the list of triggers
            // confirms.
            service.update(ctrlAltSuperK);
            QVERIFY(bound.wait());
            QCOMPARE(platform.sessionHandle(), session);
            QCOMPARE(listFromMock("Triggers"), (QStringList{"toggle CTRL+ALT+LOGO+c " + session,
                                                            "toggle CTRL+ALT+LOGO+k " + session}));

            // Emptied so that the check further down sees only signals from the suspend and resume
            // steps.
            bound.clear();
            service.setSuspended(true);
            activate(session, "toggle");
            service.update(ctrlAltSuperK); // the same combination, stored while recording
            service.setSuspended(false);
            service.update(ctrlAltSuperK);
            // Lets anything queued during the suspension run before the count is checked to be 0.
            QCoreApplication::processEvents();
            QCOMPARE(triggers, 0);
            QVERIFY(bound.isEmpty());
            QCOMPARE(listFromMock("Triggers").size(), 2);
            QVERIFY(listFromMock("Closed").isEmpty());
            // Works again with no third bind, so the binding in the portal stayed in place
            // throughout the suspension.
            activate(session, "toggle");
            QTRY_COMPARE(triggers, 1);
        }
        // The end of the block destroyed the platform; one path in the list means Close ran once,
        // on the shared session.
        QTRY_COMPARE(listFromMock("Closed"), QStringList{session});
    }

    void changedWhileCreatingBindsOnlyTheLatest() {
        PortalHotKeyPlatform platform(connection);
        QSignalSpy bound(&platform, &PortalHotKeyPlatform::shortcutsBound);
        HotKeyService service(platform);
        service.update(KeyCombo::defaultHotKey());
        // No event loop turn lies between the two updates in this test, and a single entry with k
        // shows that the first combination was never sent.
        service.update(ctrlAltSuperK); // before the session exists
        QVERIFY(bound.wait());
        QCOMPARE(listFromMock("Triggers"),
                 QStringList{"toggle CTRL+ALT+LOGO+k " + platform.sessionHandle()});
        QVERIFY(listFromMock("Closed").isEmpty());
    }

    void noPortalIsANoOp() {
        // A bus where nobody offers the portal.
        PrivateBus other;
        QDBusConnection bare = other.connect(QStringLiteral("bare"));
        PortalHotKeyPlatform platform(bare);
        HotKeyService service(platform);
        service.update(KeyCombo::defaultHotKey());
        // Polled, as the platform may learn only later that nobody answers. The update after it
        // must not claim a registration either.
        QTRY_VERIFY(!platform.isAvailable());
        service.update(ctrlAltSuperK);
        QVERIFY(!service.isRegistered());
    }
};

// No window is needed, so the test runs without a display.
QTEST_GUILESS_MAIN(TestHotKeyPortal)
#include "tst_hotkeyportal.moc"
