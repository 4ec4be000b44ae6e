// The installed program, run from a throwaway root as an unpacked package would be: it owns its
// name, shows its tray item, loads its modules from that root and quits cleanly.
#include "dbusmockfixture.h"
#include "mockqueries.h"
#include "tovaniprocess.h"
#include "x11desktop.h"

#include <QDBusMessage>
#include <QFile>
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
        QVERIFY(X11Desktop::waitForWindow(QStringLiteral("Tovani")));
        const QString root = QStringLiteral(INSTALL_ROOT "/");
        QTRY_VERIFY(mappedFrom(tovani.pid(), root).size() == 2);
        const QStringList mapped = mappedFrom(tovani.pid(), root);
        QCOMPARE(mapped.filter(QStringLiteral("/tovani/tovani-windows.so")).size(), 1);
        QCOMPARE(mapped.filter(QStringLiteral(INSTALLED_PROGRAM)).size(), 1);
        QVERIFY(tovani.quit());
    }

private:
    X11Desktop m_desktop;
};

QTEST_GUILESS_MAIN(TestInstalledProgram)
#include "tst_installedprogram.moc"
