// Launch at login inside a Flatpak sandbox: the Background portal, faked and on a private bus.
#include "backgroundportalloginitem.h"
#include "dbusmockfixture.h"
#include "loginitemservice.h"

#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>

using Status = LoginItemPlatform::Status;
// Lets Status be stored in a QVariant, which the test tables need: addColumn<Status>, QFETCH and
// QTEST all carry their values that way.
Q_DECLARE_METATYPE(Status)

namespace {
const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString background = QStringLiteral("org.freedesktop.portal.Background");

// Requests kept until the test answers them.
struct FakePortal {
    // Both lists grow together, so asked[n] holds the options of the request whose answer is
    // waiting in pending[n].
    QList<QVariantMap> asked;
    QList<BackgroundPortalLoginItem::Answer> pending;
    // The returned function only records and never answers, which leaves the time and order of the
    // answers to the test. It captures this, so the portal has to outlive every use of it; the
    // tests declare it before the item for that reason.
    BackgroundPortalLoginItem::Request request() {
        return [this](const QVariantMap& options, BackgroundPortalLoginItem::Answer answered) {
            asked.append(options);
            pending.append(std::move(answered));
        };
    }
};
} // namespace

class TestBackgroundPortal : public QObject {
    Q_OBJECT

private slots:
    // The status depends on the request as well as on the answer: the results {background: true,
    // autostart: false} give requiresApproval after switching on, but notRegistered after
    // switching off. A cancelled dialog brings response 1 with no results and counts like a
    // refusal.
    void theAnswerIsTheStatus_data() {
        QTest::addColumn<bool>("registered");
        QTest::addColumn<uint>("response");
        QTest::addColumn<QVariantMap>("results");
        QTest::addColumn<Status>("status");
        const QVariantMap allowed{{"background", true}, {"autostart", true}};
        QTest::newRow("allowed") << true << 0u << allowed << Status::enabled;
        QTest::newRow("not allowed to run in the background")
            << true << 0u << QVariantMap{{"background", false}, {"autostart", false}}
            << Status::requiresApproval;
        QTest::newRow("allowed, but not to start at login")
            << true << 0u << QVariantMap{{"background", true}, {"autostart", false}}
            << Status::requiresApproval;
        QTest::newRow("the dialog cancelled")
            << true << 1u << QVariantMap() << Status::requiresApproval;
        QTest::newRow("switched off")
            << false << 0u << QVariantMap{{"background", true}, {"autostart", false}}
            << Status::notRegistered;
    }
    void theAnswerIsTheStatus() {
        QFETCH(bool, registered);
        QFETCH(uint, response);
        QFETCH(QVariantMap, results);
        FakePortal portal;
        BackgroundPortalLoginItem item(portal.request());
        LoginItemService service(item);
        QSignalSpy changed(&service, &LoginItemService::statusChanged);
        // An empty string means that no error is reported, although the portal has not answered
        // yet.
        QCOMPARE(service.setEnabled(registered), QString());
        QCOMPARE(portal.asked.size(), 1);
        QCOMPARE(portal.asked[0].value("autostart").toBool(), registered);
        // The command line goes along when switching off too, not only when registering.
        QCOMPARE(portal.asked[0].value("commandline").toStringList(), QStringList{"tovani"});
        // Until the portal answers, a registration waits for the user.
        QCOMPARE(item.status(), registered ? Status::requiresApproval : Status::notRegistered);
        portal.pending[0](response, results);
        QTEST(item.status(), "status");
        // Two signals by now in every row, even where the status reads the same before and after
        // the answer, as in "the dialog cancelled".
        QCOMPARE(changed.count(), 2);
        QVERIFY(!service.canOpenLoginItemsSettings());
    }

    // Answers can come late or out of order, so an answer must be matched to its own request.
    // Taken at face value, the first one here would turn a login item that was just switched off
    // back to enabled.
    void onlyTheLatestRequestCounts() {
        FakePortal portal;
        BackgroundPortalLoginItem item(portal.request());
        item.setRegistered(true);
        item.setRegistered(false);
        // The first request's answer arrives after the second was made.
        portal.pending[0](0, {{"background", true}, {"autostart", true}});
        QCOMPARE(item.status(), Status::notRegistered);
        portal.pending[1](0, {{"background", true}, {"autostart", false}});
        QCOMPARE(item.status(), Status::notRegistered);
    }

    // The callback kept in pending outlives the item. Nothing is compared at the end: the test
    // passes if calling it after the item's destruction does no harm.
    void anAnswerAfterTheEndIsDropped() {
        FakePortal portal;
        auto item = std::make_unique<BackgroundPortalLoginItem>(portal.request());
        item->setRegistered(true);
        item.reset();
        portal.pending[0](0, {{"background", true}, {"autostart", true}});
    }

    void throughThePortalOnTheBus_data() {
        // Python source for the arguments of the Response signal, a response code and a
        // dictionary. Empty means that no portal is started on the bus at all.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<Status>("status");
        QTest::newRow("allowed") << "0, {'background': True, 'autostart': True}" << Status::enabled;
        QTest::newRow("refused") << "0, {'background': False, 'autostart': False}"
                                 << Status::requiresApproval;
        QTest::newRow("no portal answer") << "" << Status::requiresApproval;
    }
    void throughThePortalOnTheBus() {
        QFETCH(QString, answer);
        PrivateBus bus;
        QVERIFY(bus.isRunning());
        // This connection only sets up the mock; the item gets one of its own, "app", as a
        // separate client of the same bus.
        QDBusConnection connection = bus.connect(QStringLiteral("test"));
        if (!answer.isEmpty()) {
            QVERIFY(bus.startPlainMock(service, path, background));
            // Answers 100 ms later on a request object of its own, as the portal does.
            QDBusMessage add = QDBusMessage::createMethodCall(
                service, path, QStringLiteral("org.freedesktop.DBus.Mock"),
                QStringLiteral("AddMethod"));
            // The arguments are the interface, the method name, its input and output signatures
            // and the Python body. The body numbers the request objects by the calls so far, so
            // the first is .../mock/1, and returns that path before the timer emits Response on
            // it. "and False" ends the timer after one run. QString::arg fills in %1 and leaves %d
            // to Python.
            add.setArguments(
                {background, QStringLiteral("RequestBackground"), QStringLiteral("sa{sv}"),
                 QStringLiteral("o"),
                 QStringLiteral(
                     "from gi.repository import GLib\n"
                     "self.rec = getattr(self, 'rec', [])\n"
                     "self.rec.append(args[1])\n"
                     "p = '/org/freedesktop/portal/desktop/request/mock/%d' % len(self.rec)\n"
                     "self.AddObject(p, 'org.freedesktop.portal.Request', {}, [])\n"
                     "GLib.timeout_add(100, lambda p=p: objects[p].EmitSignal("
                     "'org.freedesktop.portal.Request', 'Response', 'ua{sv}', [%1]) and False)\n"
                     "ret = dbus.ObjectPath(p)\n")
                     .arg(answer)});
            QCOMPARE(connection.call(add).type(), QDBusMessage::ReplyMessage);
        }
        BackgroundPortalLoginItem item(
            BackgroundPortalLoginItem::portalRequest(bus.connect(QStringLiteral("app"))));
        int changes = 0;
        // Set before the request, so that a change reported during setRegistered would be counted
        // too.
        item.statusChanged = [&] { ++changes; };
        QCOMPARE(item.setRegistered(true), std::nullopt);
        QCOMPARE(item.status(), Status::requiresApproval);
        // Waiting runs the event loop, which delivers the bus messages. The final status is read
        // as soon as the count is 1, so the one change has to come with the outcome and not with
        // the request. Without a portal the failure is reported as a change as well, although the
        // status stays requiresApproval.
        QTRY_COMPARE(changes, 1);
        QTEST(item.status(), "status");
    }
};

QTEST_GUILESS_MAIN(TestBackgroundPortal)
#include "tst_backgroundportal.moc"
