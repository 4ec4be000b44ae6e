/*
 * Plays the desktop portal with scripted Python methods on a private bus and checks consent,
 * pointer motion and the help page against it. Each test starts its own mock through
 * startPortal(), lets the portal client or the input access talk to it, and reads back what was
 * called with recorded(). The methods append to one list on the mock object, so that list gives
 * the order of calls across both interfaces. The token file lies in a directory shared by all
 * tests, so cleanup() deletes it to make the next test begin without consent.
 */
#include "dbusmockfixture.h"
#include "diagnostics.h"
#include "linuxinputaccess.h"
#include "mousejiggler.h"
#include "portalrequest.h"
#include "remotedesktopportal.h"
#include "uinputpointer.h"
#include "waylandpointer.h"

#include <QDBusMessage>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString rd = RemoteDesktopPortal::interface;
const QString openUri = QStringLiteral("org.freedesktop.portal.OpenURI");
const DesktopSession wayland(DesktopSession::Kind::wayland, QStringLiteral("test"));

// Each portal request answers 100 ms later on a request object of its own, as the portal does.
QString requestCode(const QString& record, const QString& results, const QString& response) {
    // The call is recorded first, so the list's length numbers the request: the first call gets
    // .../mock/1, the next .../mock/2. The delay lets the caller receive the path before the
    // Response comes. The lambda binds p and res as defaults to keep this call's values, and its
    // result counts as false, so GLib fires it once.
    return QStringLiteral("from gi.repository import GLib\n"
                          "self.rec = getattr(self, 'rec', [])\n"
                          "opts = args[-1]\n"
                          "self.rec.append(%1)\n"
                          "p = '/org/freedesktop/portal/desktop/request/mock/%d' % len(self.rec)\n"
                          "self.AddObject(p, 'org.freedesktop.portal.Request', {}, [])\n"
                          "res = %2\n"
                          "GLib.timeout_add(100, lambda p=p, res=res: "
                          "objects[p].EmitSignal('org.freedesktop.portal."
                          "Request', 'Response', 'ua{sv}', [dbus.UInt32(%3), res]) and False)\n"
                          "ret = dbus.ObjectPath(p)\n")
        .arg(record, results, response);
}
} // namespace

// The RemoteDesktop and OpenURI portals as a plain python3-dbusmock object on a private bus.
class TestPortal : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateBus> bus;
    // A placeholder without a bus, as QDBusConnection has no default constructor; startPortal()
    // puts the real one in.
    QDBusConnection connection{QString()};
    QTemporaryDir dir;

    bool addMethod(const QString& interface, const QString& name, const QString& in,
                   const QString& out, const QString& code) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            PortalRequest::service, PortalRequest::path,
            QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("AddMethod"));
        call.setArguments({interface, name, in, out, code});
        // Blocks until the mock answers, so the method exists once this returns. An error reply,
        // or none at all, gives false.
        const QDBusMessage reply = connection.call(call);
        return reply.type() == QDBusMessage::ReplyMessage;
    }

    QStringList recorded() {
        const QDBusMessage reply = connection.call(QDBusMessage::createMethodCall(
            PortalRequest::service, PortalRequest::path, rd, "Recorded"));
        return reply.arguments().value(0).toStringList();
    }

    // The portal; `startResponse` is what the consent dialog answers (0 granted, 1 cancelled).
    void startPortal(int startResponse) {
        bus = std::make_unique<PrivateBus>();
        QVERIFY(bus->isRunning());
        QVERIFY(bus->startPlainMock(PortalRequest::service, PortalRequest::path, rd));
        connection = bus->connect("portal");
        // The fallback to an empty list matters: a test may ask before any call has been recorded.
        QVERIFY(addMethod(rd, "Recorded", "", "as", "ret = getattr(self, 'rec', [])"));
        // The session path is built from the token the client sent, so the handle fits the
        // client's own request.
        QVERIFY(addMethod(
            rd, "CreateSession", "a{sv}", "o",
            requestCode("'CreateSession'",
                        "{'session_handle': dbus.ObjectPath('/org/freedesktop/portal/desktop/"
                        "session/mock/' + opts['session_handle_token'])}",
                        "0")));
        // A missing restore token is recorded as empty text, which makes a first launch
        // distinguishable from a restored one.
        QVERIFY(addMethod(rd, "SelectDevices", "oa{sv}", "o",
                          requestCode("'SelectDevices types=%d persist=%d token=%s' % "
                                      "(opts['types'], opts['persist_mode'], "
                                      "opts.get('restore_token', ''))",
                                      "{}", "0")));
        // The token carries the number of calls so far, this one included: after CreateSession and
        // SelectDevices, Start is the third and hands out token-3. The token is in the results
        // even when the response is a refusal.
        QVERIFY(addMethod(rd, "Start", "osa{sv}", "o",
                          requestCode("'Start'",
                                      "{'devices': dbus.UInt32(2), 'restore_token': 'token-%d' "
                                      "% len(self.rec)}",
                                      QString::number(startResponse))));
        // Uses the list without creating it, so a session call must have come first. The %g format
        // writes 3.0 as 3.
        QVERIFY(addMethod(rd, "NotifyPointerMotion", "oa{sv}dd", "",
                          "self.rec.append('Motion %g %g' % (args[2], args[3]))"));
        // Lives on the same object as the other interface, so it shares their list. It returns a
        // path but sends no Response.
        QVERIFY(addMethod(openUri, "OpenURI", "ssa{sv}", "o",
                          "self.rec = getattr(self, 'rec', [])\n"
                          "self.rec.append('OpenURI ' + args[1])\n"
                          "ret = dbus.ObjectPath('/r')"));
    }

    // The temporary directory starts out empty, so the two folders above the file have to be made
    // by whoever saves the token.
    QString tokenFile() const { return dir.filePath("state/tovani/remote-desktop-token"); }

private slots:
    void initTestCase() {
        Diagnostics::setSinkForTesting([](const QString&) {});
    }
    void cleanup() {
        // Lets go of the connection before the bus it belongs to is stopped.
        connection = QDBusConnection(QString());
        bus.reset();
        QFile::remove(tokenFile());
    }

    void consentThenMotionThenRestore() {
        startPortal(0);
        {
            // The inner block ends the first launch: its portal is destroyed before the second one
            // reads the token file.
            RemoteDesktopPortal portal(tokenFile(), bus->connect("app1"));
            QVERIFY(!portal.hasRestoreToken());
            portal.start();
            QTRY_COMPARE(portal.state(), RemoteDesktopPortal::State::active);
            QCOMPARE(recorded(), (QStringList{"CreateSession",
                                              "SelectDevices types=2 persist=2 token=", "Start"}));
            QFile file(tokenFile());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), "token-3");
            // The token stands for the user's consent, so neither group nor others may read it.
            QCOMPARE(file.permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);

            UInputPointer uinput;
            WaylandPointer pointer(nullptr, portal, uinput);
            MouseJiggler jiggler(pointer);
            jiggler.nudge(3);
            // The nudge goes out and back by the same amount, leaving the pointer where it was.
            QTRY_COMPARE(recorded().filter("Motion"), (QStringList{"Motion 3 3", "Motion -3 -3"}));
        }

        // A later launch: the kept consent is restored without asking again.
        RemoteDesktopPortal portal(tokenFile(), bus->connect("app2"));
        QVERIFY(portal.hasRestoreToken());
        LinuxInputAccess access(wayland, &portal, QUrl(), bus->connect("app2"));
        // The test calls neither start() nor requestPostEventAccess() here; the kept token alone
        // must lead to access.
        QTRY_VERIFY(access.isTrusted());
        QVERIFY(recorded().contains("SelectDevices types=2 persist=2 token=token-3"));
    }

    void refusedConsent() {
        startPortal(1);
        RemoteDesktopPortal portal(tokenFile(), bus->connect("app"));
        LinuxInputAccess access(wayland, &portal, QUrl(), bus->connect("app"));
        // Where the uinput device is writable, access may be there without the portal, so the
        // check allows for that.
        QVERIFY(!access.isTrusted() || UInputPointer::isWritable());
        access.requestPostEventAccess();
        QTRY_COMPARE(portal.state(), RemoteDesktopPortal::State::failed);
        // The mock sent a token along with the refusal; it must not be kept.
        QVERIFY(!QFile::exists(tokenFile()));
        QVERIFY(!portal.notifyPointerMotion(1, 1));
    }

    void helpPageOpensOnlyWebAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("opened");
        QTest::newRow("https") << "https://tovani.app/help/input-access"
                               << "OpenURI https://tovani.app/help/input-access";
        // QUrl encodes the spaces as %20 and leaves the semicolon and tilde, so the text reaches
        // the portal as one address.
        QTest::newRow("shell text stays one address")
            << "https://example.org/a;rm -rf ~"
            << "OpenURI https://example.org/a;rm%20-rf%20~";
        QTest::newRow("file") << "file:///etc/passwd"
                              << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void helpPageOpensOnlyWebAddresses() {
        QFETCH(QString, address);
        QFETCH(QString, opened);
        startPortal(0);
        LinuxInputAccess access(wayland, nullptr, QUrl(address), bus->connect("app"));
        access.openAccessSettings();
        if (opened.isEmpty()) {
            // Nothing happening cannot be waited for, so the test gives a call 100 ms to arrive
            // and then expects an empty list.
            QTest::qWait(100);
            QVERIFY(recorded().isEmpty());
        } else {
            QTRY_COMPARE(recorded(), QStringList{opened});
        }
    }
};

QTEST_GUILESS_MAIN(TestPortal)
#include "tst_portal.moc"
