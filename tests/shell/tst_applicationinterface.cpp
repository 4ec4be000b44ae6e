// org.freedesktop.Application as scripts and launchers call it, on a private bus.
#include "applicationinterface.h"
#include "dbusmockfixture.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QTest>

namespace {
const QString serviceName = QStringLiteral("app.tovani.Tovani");

// Members are built from top to bottom and destroyed in reverse, so the bus must come first and
// outlive both connections. The results stand before app because its callbacks write to them.
// Server and client are separate connections, which makes each call travel over the bus rather
// than straight to the object.
struct Fixture {
    PrivateBus bus;
    QDBusConnection server = bus.connect(QStringLiteral("server"));
    QDBusConnection client = bus.connect(QStringLiteral("client"));
    QStringList ran;
    int activations = 0;
    // The first callback serves Activate and Open, the table serves ActivateAction. An entry with
    // true accepts a parameter; toggle leaves it out and must refuse one.
    ApplicationInterface app{
        [this] { ++activations; },
        {{QStringLiteral("toggle"),
          {[this](const QString& p) { ran << QStringLiteral("toggle:") + p; }}},
         {QStringLiteral("show-settings"),
          {[this](const QString& p) { ran << QStringLiteral("show-settings:") + p; }, true}}}};

    Fixture() {
        // The object is registered before the service name, so that whoever can see the name also
        // finds the object behind it.
        app.registerOn(server);
        server.registerService(serviceName);
    }

    QDBusMessage call(const QString& method, const QVariantList& args) {
        QDBusMessage m =
            QDBusMessage::createMethodCall(serviceName, ApplicationInterface::objectPath,
                                           QStringLiteral("org.freedesktop.Application"), method);
        m.setArguments(args);
        // Server and client share this thread. BlockWithGui keeps the event loop running while it
        // waits, which lets the server handle the call; a plain blocking wait would hold it up
        // until the 5 seconds are over.
        const QDBusMessage reply = client.call(m, QDBus::BlockWithGui, 5000);
        QCoreApplication::processEvents(); // the action runs on a later turn
        return reply;
    }
    QDBusMessage action(const QString& name, const QVariantList& parameter) {
        // The name, a list of variants and a map make up the signature that ActivateAction
        // expects. The map of platform data stays empty.
        return call(QStringLiteral("ActivateAction"), {name, parameter, QVariantMap()});
    }
};

// Marks the value as a D-Bus variant, the type that entries of the parameter list have on the bus.
QVariant wrapped(const QVariant& v) {
    return QVariant::fromValue(QDBusVariant(v));
}
} // namespace

class TestApplicationInterface : public QObject {
    Q_OBJECT

private slots:
    void actionsRunWithTheirParameter_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantList>("parameter");
        QTest::addColumn<QString>("ran");
        // Nothing follows the colon: an action called without a parameter receives an empty
        // string.
        QTest::newRow("toggle") << "toggle" << QVariantList() << "toggle:";
        QTest::newRow("settings without tab")
            << "show-settings" << QVariantList() << "show-settings:";
        QTest::newRow("settings with tab")
            << "show-settings" << QVariantList{wrapped(QStringLiteral("schedule"))}
            << "show-settings:schedule";
    }
    void actionsRunWithTheirParameter() {
        QFETCH(QString, name);
        QFETCH(QVariantList, parameter);
        Fixture f;
        QVERIFY(f.bus.isRunning());
        const QDBusMessage reply = f.action(name, parameter);
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        QFETCH(QString, ran);
        // The reply can arrive before the action has run, so this keeps the event loop turning
        // until the list matches or the time is up.
        QTRY_COMPARE(f.ran, QStringList{ran});
    }

    void wrongCallsGetAnErrorAndChangeNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantList>("parameter");
        QTest::newRow("unknown action") << "bogus" << QVariantList();
        QTest::newRow("empty name") << "" << QVariantList();
        // Action names are compared exactly, including their case.
        QTest::newRow("name in another case") << "Toggle" << QVariantList();
        QTest::newRow("unknown action with a parameter")
            << "bogus" << QVariantList{wrapped(QStringLiteral("now"))};
        QTest::newRow("parameter for an action without one")
            << "toggle" << QVariantList{wrapped(QStringLiteral("now"))};
        // The number is not turned into text; a parameter has to be a string.
        QTest::newRow("number for a tab") << "show-settings" << QVariantList{wrapped(5)};
        // At most one parameter is taken. With two, the call fails as a whole instead of using the
        // first.
        QTest::newRow("two tabs") << "show-settings"
                                  << QVariantList{wrapped(QStringLiteral("power")),
                                                  wrapped(QStringLiteral("about"))};
    }
    void wrongCallsGetAnErrorAndChangeNothing() {
        QFETCH(QString, name);
        QFETCH(QVariantList, parameter);
        Fixture f;
        const QDBusMessage reply = f.action(name, parameter);
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        // The interface itself answers with this error, after the arguments have passed the
        // signature check of the bus layer.
        QCOMPARE(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
        // Actions run on a later turn of the event loop, so one more turn is given to catch an
        // action that was started in spite of the error.
        QTest::qWait(0);
        QVERIFY(f.ran.isEmpty());
    }

    // Calls whose D-Bus signature is not the method's never reach it.
    void wrongArgumentTypesAreRefusedByTheBusLayer_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("args");
        QTest::newRow("action: numbers") << "ActivateAction" << QVariantList{42, 1, 2};
        QTest::newRow("action: name only") << "ActivateAction" << QVariantList{"toggle"};
        // A list of strings is a different D-Bus type from a list of variants, even though both
        // hold the same text.
        QTest::newRow("action: strings for the parameter")
            << "ActivateAction"
            << QVariantList{"toggle", QStringList{"now"}, QVariant::fromValue(QVariantMap())};
        QTest::newRow("action: extra argument")
            << "ActivateAction"
            << QVariantList{"toggle", QVariantList(), QVariant::fromValue(QVariantMap()), 1};
        QTest::newRow("activate: text") << "Activate" << QVariantList{"toggle"};
        QTest::newRow("activate: nothing") << "Activate" << QVariantList();
        QTest::newRow("open: text for the addresses")
            << "Open" << QVariantList{"file:///x", QVariant::fromValue(QVariantMap())};
        QTest::newRow("unknown method") << "Toggle" << QVariantList();
    }
    void wrongArgumentTypesAreRefusedByTheBusLayer() {
        QFETCH(QString, method);
        QFETCH(QVariantList, args);
        Fixture f;
        const QDBusMessage reply = f.call(method, args);
        // The name of the error is not compared, because here it comes from Qt's D-Bus layer and
        // not from the interface.
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        QTest::qWait(0);
        QVERIFY(f.ran.isEmpty());
        // Activations are counted too, since some rows call Activate and Open with the wrong
        // arguments.
        QCOMPARE(f.activations, 0);
    }

    void activateAndOpenBothActivate() {
        Fixture f;
        QCOMPARE(f.call(QStringLiteral("Activate"), {QVariantMap()}).type(),
                 QDBusMessage::ReplyMessage);
        // Open is called with an empty list of addresses and still has to activate, which brings
        // the count to 2.
        QCOMPARE(f.call(QStringLiteral("Open"), {QStringList(), QVariantMap()}).type(),
                 QDBusMessage::ReplyMessage);
        QTRY_COMPARE(f.activations, 2);
    }
};

QTEST_GUILESS_MAIN(TestApplicationInterface)
#include "tst_applicationinterface.moc"
