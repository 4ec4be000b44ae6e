// The tray's context menu over com.canonical.dbusmenu on a private bus, read and clicked as a
// StatusNotifierItem host does it: the layout from the commands' table, clicks that run the
// commands, a layout that follows the table, and mistakes answered with errors.
#include "appcommands.h"
#include "dbusmenuexporter.h"
#include "dbusmockfixture.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QSignalSpy>
#include <QTest>

namespace {
const QString menuInterface = QStringLiteral("com.canonical.dbusmenu");

// A host's side of the menu: calls on the exporter's connection, over the bus.
struct Host {
    // A connection of the host's own, separate from the exporter's, so calls and replies really
    // travel over the bus.
    QDBusConnection bus;
    QString service;

    QDBusMessage call(const QString& method, const QVariantList& args,
                      const QString& interface = menuInterface) const {
        QDBusMessage message = QDBusMessage::createMethodCall(service, DBusMenuExporter::objectPath,
                                                              interface, method);
        message.setArguments(args);
        // The exporter answers on this thread: wait for it without blocking it.
        const QDBusPendingCall pending = bus.asyncCall(message);
        // A call left unanswered for five seconds becomes an error message, so a test checking the
        // reply's type fails instead of hanging.
        if (!QTest::qWaitFor([&] { return pending.isFinished(); }, 5000))
            return QDBusMessage::createError(QDBusError::Timeout, QStringLiteral("no answer"));
        return pending.reply();
    }
    // The whole menu: its revision and items.
    std::pair<uint, DBusMenuLayoutItem> layout(int parent = 0, int depth = -1) const {
        // Parent 0 is the root, depth -1 asks for all levels, and the empty list asks for all
        // properties.
        const QDBusMessage reply =
            call(QStringLiteral("GetLayout"), {parent, depth, QStringList()});
        // A refused call gives revision 0 and an empty item, so labels() then returns an empty
        // list.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2)
            return {0, {}};
        DBusMenuLayoutItem root;
        // Qt delivers a structure it has no basic type for as a QDBusArgument, which has to be
        // streamed into the item type by hand.
        reply.arguments().at(1).value<QDBusArgument>() >> root;
        return {reply.arguments().at(0).toUInt(), root};
    }
    // The top-level items in order, with "--" for a separator, so a test can compare the whole
    // menu with one list.
    QStringList labels() const {
        QStringList result;
        for (const DBusMenuLayoutItem& item : layout().second.children) {
            result << (item.properties.value(QStringLiteral("type")) == QLatin1String("separator")
                           ? QStringLiteral("--")
                           : item.properties.value(QStringLiteral("label")).toString());
        }
        return result;
    }
    QDBusMessage click(int id) const {
        // The argument types have to match the protocol's signature of int, string, variant and
        // unsigned int, hence the QDBusVariant and the 0u.
        return call(QStringLiteral("Event"),
                    {id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
    }
};

// Each test gets a bus, a command table and a menu of its own. The order of the members matters:
// the exporter needs the commands and its connection, the host needs that connection's unique
// name, and destruction runs the other way round.
struct Fixture {
    PrivateBus bus;
    QDBusConnection own = bus.connect(QStringLiteral("tovani"));
    AppCommands commands;
    QList<AppCommands::Id> ran;
    DBusMenuExporter menu{commands, own};
    Host host{bus.connect(QStringLiteral("host")), own.baseService()};

    Fixture() {
        // The handlers only write down which command ran, so a test can compare both the commands
        // and their order.
        for (auto id :
             {AppCommands::checkForUpdates, AppCommands::settings, AppCommands::showTovani,
              AppCommands::startStop, AppCommands::pauseResume, AppCommands::quit})
            commands.setHandler(id, [this, id] { ran.append(id); });
    }
};
} // namespace

class TestDBusMenu : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests, so the menu's own types are registered before a message carries
    // one.
    void initTestCase() { DBusMenuTypes::registerTypes(); }

    void theMenuIsTheCommandsTable() {
        Fixture f;
        QVERIFY(f.menu.isExported());
        // Every method and signal of the protocol is there: one Qt D-Bus cannot type is left out.
        const QString introspection =
            f.host
                .call(QStringLiteral("Introspect"), {},
                      QStringLiteral("org.freedesktop.DBus.Introspectable"))
                .arguments()
                .value(0)
                .toString();
        for (const char* member : {"GetLayout", "GetGroupProperties", "GetProperty", "Event",
                                   "EventGroup", "AboutToShow", "AboutToShowGroup", "LayoutUpdated",
                                   "ItemsPropertiesUpdated", "ItemActivationRequested"})
            QVERIFY2(
                introspection.contains(QStringLiteral("name=\"%1\"").arg(QLatin1String(member))),
                member);
        // "Check for Updates…" is absent although the fixture gives it a handler, because updates
        // have not been made available here.
        QCOMPARE(f.host.labels(), (QStringList{"Settings…", "Show Tovani", "Start / Stop",
                                               "Pause / Resume", "--", "Quit Tovani"}));
        const DBusMenuLayoutItem root = f.host.layout().second;
        QCOMPARE(root.id, 0);
        QCOMPARE(root.properties.value(QStringLiteral("children-display")).toString(),
                 QStringLiteral("submenu"));
        // Only the root, when no depth is asked for.
        QVERIFY(f.host.layout(0, 0).second.children.isEmpty());
    }

    // Each item runs its command, after the reply.
    void aClickRunsTheCommand_data() {
        // The commands travel as int, a type the test data can hold without registering the enum.
        QTest::addColumn<int>("command");
        QTest::newRow("settings") << int(AppCommands::settings);
        QTest::newRow("start / stop") << int(AppCommands::startStop);
        QTest::newRow("quit") << int(AppCommands::quit);
    }
    void aClickRunsTheCommand() {
        QFETCH(int, command);
        Fixture f;
        // Item ids are the command's value plus one, because id 0 is the menu's root.
        const QDBusMessage reply = f.host.click(command + 1);
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        // The command may run after the reply has arrived, so the comparison is retried while
        // events are processed.
        QTRY_COMPARE(f.ran, QList<AppCommands::Id>{AppCommands::Id(command)});
        // Opening and closing the menu run nothing.
        f.host.call(QStringLiteral("Event"), {command + 1, QStringLiteral("hovered"),
                                              QVariant::fromValue(QDBusVariant(0)), 0u});
        // Gives a command started by mistake the chance to run. Retrying the comparison would not
        // help, since the count is 1 already.
        QCoreApplication::processEvents();
        QCOMPARE(f.ran.size(), 1);
    }

    // xfce4-panel and other libdbusmenu hosts send their clicks in groups.
    void aGroupOfEventsRunsItsClicks() {
        Fixture f;
        // One item that exists and one that does not: the unknown id must not keep the valid click
        // from running.
        const DBusMenuEventList events{
            {AppCommands::showTovani + 1, QStringLiteral("clicked"), QDBusVariant(0), 0},
            {4242, QStringLiteral("clicked"), QDBusVariant(0), 0},
        };
        const QDBusMessage reply =
            f.host.call(QStringLiteral("EventGroup"), {QVariant::fromValue(events)});
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
        // The reply lists the ids that were not found, while the call as a whole succeeds.
        QCOMPARE(qdbus_cast<QList<int>>(reply.arguments().first()), QList<int>{4242});
        QTRY_COMPARE(f.ran, QList<AppCommands::Id>{AppCommands::showTovani});
    }

    // "Check for Updates…" comes with updates: the hosts are told to read the menu again.
    void theLayoutFollowsTheTable() {
        Fixture f;
        QSignalSpy spy(&f.menu, &DBusMenuExporter::LayoutUpdated);
        // Read before the change, as the revision is compared with the later one and its absolute
        // value does not matter.
        const uint before = f.host.layout().first;
        f.commands.setUpdatesAvailable(true);
        // Checked without waiting: the signal has to be emitted, exactly once, before
        // setUpdatesAvailable() returns.
        QCOMPARE(spy.size(), 1);
        QVERIFY(f.host.layout().first > before);
        QCOMPARE(f.host.labels().first(), QStringLiteral("Check for Updates…"));
        QVERIFY(f.host.click(AppCommands::checkForUpdates + 1).type() ==
                QDBusMessage::ReplyMessage);
        QTRY_COMPARE(f.ran, QList<AppCommands::Id>{AppCommands::checkForUpdates});
    }

    void groupsAndSingleProperties() {
        Fixture f;
        // Asks for one known and one unknown id, and for the label alone.
        const QDBusMessage group =
            f.host.call(QStringLiteral("GetGroupProperties"),
                        {QVariant::fromValue(QList<int>{AppCommands::quit + 1, 999}),
                         QStringList{QStringLiteral("label")}});
        QCOMPARE(group.type(), QDBusMessage::ReplyMessage);
        DBusMenuItemPropertiesList items;
        group.arguments().at(0).value<QDBusArgument>() >> items;
        // The unknown id 999 is left out of the answer rather than refused, unlike a single call
        // with an unknown id.
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().id, AppCommands::quit + 1);
        // Comparing the whole map also shows that no property beyond the requested label was sent.
        QCOMPARE(items.first().properties,
                 (QVariantMap{{QStringLiteral("label"), QStringLiteral("Quit Tovani")}}));
        const QDBusMessage single = f.host.call(
            QStringLiteral("GetProperty"), {AppCommands::settings + 1, QStringLiteral("label")});
        // The value comes wrapped in a D-Bus variant and is unwrapped before the comparison.
        QCOMPARE(single.arguments().at(0).value<QDBusVariant>().variant().toString(),
                 QStringLiteral("Settings…"));
        const QDBusMessage shown = f.host.call(QStringLiteral("AboutToShow"), {0});
        // False tells the host that it need not read the layout again before showing the menu.
        QCOMPARE(shown.arguments().at(0).toBool(), false);
    }

    // Ids that name nothing are answered with errors, and run nothing.
    void mistakesAreRefused_data() {
        // The rows share one test function, so the arguments are kept as a list that Host::call
        // passes on unchanged.
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("args");
        QTest::newRow("click") << "Event"
                               << QVariantList{4242, QStringLiteral("clicked"),
                                               QVariant::fromValue(QDBusVariant(0)), 0u};
        QTest::newRow("layout") << "GetLayout" << QVariantList{4242, -1, QStringList()};
        QTest::newRow("property") << "GetProperty" << QVariantList{4242, QStringLiteral("label")};
        QTest::newRow("missing property")
            << "GetProperty" << QVariantList{1, QStringLiteral("nonsense")};
    }
    void mistakesAreRefused() {
        QFETCH(QString, method);
        QFETCH(QVariantList, args);
        Fixture f;
        const QDBusMessage reply = f.host.call(method, args);
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        // The name is checked as well as the type, because Host::call also returns an error
        // message when no answer comes.
        QCOMPARE(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
        // A command could still be waiting to run after the reply, so events are processed before
        // looking at the list.
        QCoreApplication::processEvents();
        QVERIFY(f.ran.isEmpty());
    }
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestDBusMenu)
#include "tst_dbusmenu.moc"
