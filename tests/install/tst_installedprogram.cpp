// The installed program, run from a throwaway root as an unpacked package would be: it owns its
// name, shows its tray item, loads its modules from that root and quits cleanly.
#include "dbusmockfixture.h"
#include "mockqueries.h"
#include "tovaniprocess.h"
#include "x11desktop.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");

// A tray host as the desktop offers one: a StatusNotifierWatcher that takes registrations.
bool startTrayHost(PrivateBus& bus) {
    if (!bus.startPlainMock(watcher, watcherPath, watcher))
        return false;
    QDBusConnection connection = bus.connect(QStringLiteral("tray-host"));
    QDBusMessage properties = QDBusMessage::createMethodCall(
        watcher, watcherPath, QStringLiteral("org.freedesktop.DBus.Mock"),
        QStringLiteral("AddProperties"));
    properties.setArguments(
        {watcher, QVariantMap{{QStringLiteral("IsStatusNotifierHostRegistered"), true},
                              {QStringLiteral("ProtocolVersion"), 0},
                              {QStringLiteral("RegisteredStatusNotifierItems"), QStringList()}}});
    return connection.call(properties).type() == QDBusMessage::ReplyMessage &&
           MockQueries::addMethod(connection, watcher, watcherPath, watcher,
                                  QStringLiteral("RegisterStatusNotifierItem"), QStringLiteral("s"),
                                  QString(), QString());
}

// The class half of a window's WM_CLASS, which X11 docks match to a launcher entry.
QString windowClass(quint64 window) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window), QStringLiteral("WM_CLASS")});
    xprop.waitForFinished();
    // WM_CLASS(STRING) = "tovani", "Tovani"
    const auto match = QRegularExpression(QStringLiteral(", \"([^\"]*)\""))
                           .match(QString::fromLocal8Bit(xprop.readAllStandardOutput()));
    return match.captured(1);
}

QString desktopEntryValue(const QString& key) {
    QFile entry(QStringLiteral(INSTALLED_DESKTOP_ENTRY));
    if (!entry.open(QIODevice::ReadOnly))
        return {};
    const auto match = QRegularExpression(QStringLiteral("^%1=(.*)$").arg(key),
                                          QRegularExpression::MultilineOption)
                           .match(QString::fromUtf8(entry.readAll()));
    return match.captured(1);
}

// The files of the process's memory map that lie under `folder`.
QStringList mappedFrom(qint64 pid, const QString& folder) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype at = line.indexOf('/');
        const QString file = at < 0 ? QString() : QString::fromLocal8Bit(line.mid(at));
        if (file.startsWith(folder) && !files.contains(file))
            files << file;
    }
    return files;
}
} // namespace

class TestInstalledProgram : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_desktop.start()); }

    void runsFromTheThrowawayRoot() {
        PrivateBus bus;
        QVERIFY(startTrayHost(bus));
        TovaniProcess tovani(bus.address(), QStringLiteral("xcb"));
        tovani.setProgram(QStringLiteral(INSTALLED_PROGRAM));
        tovani.setSettings({{QStringLiteral("hasCompletedOnboarding"), true}});
        QVERIFY(tovani.launch());
        const QDBusConnection connection = bus.connect(QStringLiteral("check"));
        QTRY_COMPARE(MockQueries::methodCalls(connection, watcher, watcherPath,
                                              QStringLiteral("RegisterStatusNotifierItem"))
                         .size(),
                     1);

        // The window module comes from the root, next to the program that loads it.
        QVERIFY(tovani.activate());
        const auto window = X11Desktop::waitForWindow(QStringLiteral("Tovani"));
        QVERIFY(window);
        // Docks group the window under the launcher entry, with its icon.
        QCOMPARE(windowClass(*window), desktopEntryValue(QStringLiteral("StartupWMClass")));
        const QString root = QStringLiteral(INSTALL_ROOT "/");
        QTRY_VERIFY(mappedFrom(tovani.pid(), root).size() == 2);
        const QStringList mapped = mappedFrom(tovani.pid(), root);
        QCOMPARE(mapped.filter(QStringLiteral("/tovani/tovani-windows.so")).size(), 1);
        QCOMPARE(mapped.filter(QStringLiteral(INSTALLED_PROGRAM)).size(), 1);
        QVERIFY(tovani.quit());
    }

    // As a launcher does for a DBusActivatable entry: Activate on the name, and the bus starts
    // Tovani through its service file. The call must find Tovani ready for it.
    void theDesktopStartsItThroughDBus() {
        const QString program = QStringLiteral(INSTALLED_PROGRAM);
        QFile installed(QStringLiteral(INSTALLED_DBUS_SERVICE));
        QVERIFY(installed.open(QIODevice::ReadOnly));
        QString service = QString::fromUtf8(installed.readAll());
        const QString exec = QStringLiteral("Exec=" INSTALLED_BINDIR "/tovani\n");
        QVERIFY2(service.contains(exec), qPrintable(service));
        QVERIFY(service.contains(QStringLiteral("Name=app.tovani.Tovani\n")));

        // The bus and what it starts see this test's folders; the service runs the root's
        // program.
        QTemporaryDir home;
        for (const char* folder : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
            qputenv(folder, home.filePath(QString::fromLatin1(folder)).toLocal8Bit());
        QDir().mkpath(home.filePath(QStringLiteral("XDG_DATA_HOME/dbus-1/services")));
        QFile copy(home.filePath(
            QStringLiteral("XDG_DATA_HOME/dbus-1/services/app.tovani.Tovani.service")));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write(service.replace(exec, QStringLiteral("Exec=%1\n").arg(program)).toUtf8());
        copy.close();

        PrivateBus bus({home.filePath(QStringLiteral("XDG_DATA_HOME/dbus-1/services"))});
        QDBusConnection connection = bus.connect(QStringLiteral("launcher"));
        QDBusMessage activate = QDBusMessage::createMethodCall(
            QStringLiteral("app.tovani.Tovani"), QStringLiteral("/app/tovani/Tovani"),
            QStringLiteral("org.freedesktop.Application"), QStringLiteral("Activate"));
        activate.setArguments({QVariantMap()});
        const QDBusMessage reply = connection.call(activate, QDBus::Block, 25000);
        QCOMPARE(reply.errorMessage(), QString());
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        QVERIFY(X11Desktop::waitForWindow(QStringLiteral("Tovani")));

        QDBusMessage quit = QDBusMessage::createMethodCall(
            QStringLiteral("app.tovani.Tovani"), QStringLiteral("/app/tovani/Tovani"),
            QStringLiteral("org.freedesktop.Application"), QStringLiteral("ActivateAction"));
        quit.setArguments({QStringLiteral("quit"), QVariantList(), QVariantMap()});
        QCOMPARE(connection.call(quit).type(), QDBusMessage::ReplyMessage);
        QTRY_VERIFY_WITH_TIMEOUT(
            !connection.interface()->isServiceRegistered(QStringLiteral("app.tovani.Tovani")),
            10000);
    }

private:
    X11Desktop m_desktop;
};

QTEST_GUILESS_MAIN(TestInstalledProgram)
#include "tst_installedprogram.moc"
