// Handing a downloaded file to the desktop: the OpenURI portal on a private bus, or xdg-open.
#include "dbusmockfixture.h"
#include "desktopfileopener.h"
#include "mockqueries.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString portal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString openUri = QStringLiteral("org.freedesktop.portal.OpenURI");

// A file that is not there reads as empty, so a QTRY_COMPARE on it goes on waiting until the
// record has been written.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestDesktopFileOpener : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void portalGetsTheFile();
    void withoutPortalXdgOpenGetsOneArgument_data();
    void withoutPortalXdgOpenGetsOneArgument();

private:
    QString record(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QString m_file;
};

void TestDesktopFileOpener::initTestCase() {
    // A stand-in xdg-open, first on the path, that writes down its arguments.
    const QString bin = m_dir.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    QFile script(bin + QStringLiteral("/xdg-open"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // Writes the number of arguments first and then each on a line of its own. A path split at its
    // spaces would give a count above 1 instead of one intact line.
    script.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" +
                 QFile::encodeName(record(QStringLiteral("xdg-open"))) + "\"\n");
    script.close();
    QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));
    qputenv("PATH", QFile::encodeName(bin) + ':' + qgetenv("PATH"));

    // The spaces, the semicolon and the $(x) would all be changed or acted on if the path ever
    // went through a shell unquoted.
    m_file = m_dir.filePath(QStringLiteral("Tovani update; 1.2 $(x).deb"));
    QFile file(m_file);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("package");
}

// Runs before each test and each data row. A record left by an earlier one would otherwise satisfy
// the wait at once.
void TestDesktopFileOpener::init() {
    QFile::remove(record(QStringLiteral("xdg-open")));
    QFile::remove(record(QStringLiteral("portal")));
}

void TestDesktopFileOpener::portalGetsTheFile() {
    PrivateBus bus;
    QVERIFY(bus.startPlainMock(portal, portalPath, openUri));
    QDBusConnection connection = bus.connect(QStringLiteral("opener"));
    // The mock reads which file the descriptor it was handed belongs to.
    const QString code =
        QStringLiteral("import os\n"
                       "fd = args[1].take()\n"
                       "open('%1', 'w').write(os.readlink('/proc/self/fd/%d' % fd))\n"
                       "os.close(fd)\n"
                       "ret = '/org/freedesktop/portal/desktop/request/1_1/t'")
            .arg(record(QStringLiteral("portal")));
    // The call takes a string, a file descriptor and a map of options, and returns an object path.
    // The descriptor is the second argument, which the code above takes as args[1].
    QVERIFY(MockQueries::addMethod(connection, portal, portalPath, openUri,
                                   QStringLiteral("OpenFile"), QStringLiteral("sha{sv}"),
                                   QStringLiteral("o"), code));

    DesktopFileOpener opener(connection);
    opener.open(m_file);
    QTRY_COMPARE(contents(record(QStringLiteral("portal"))), QFile::encodeName(m_file));
    // Looked at only once the portal's record has arrived, so the portal has already been handed
    // the file.
    QVERIFY(!QFile::exists(record(QStringLiteral("xdg-open"))));
}

void TestDesktopFileOpener::withoutPortalXdgOpenGetsOneArgument_data() {
    QTest::addColumn<bool>("portalRefuses"); // false: there is no portal at all
    QTest::newRow("no portal") << false;
    QTest::newRow("the portal refuses") << true;
}

void TestDesktopFileOpener::withoutPortalXdgOpenGetsOneArgument() {
    QFETCH(bool, portalRefuses);
    // A bus of its own, so a portal running in the real session cannot answer. Without the mock,
    // nobody owns the portal's name here.
    PrivateBus bus;
    QDBusConnection connection = bus.connect(QStringLiteral("opener"));
    if (portalRefuses) {
        QVERIFY(bus.startPlainMock(portal, portalPath, openUri));
        // Here the method exists and answers with an error, unlike the other row, where the call
        // finds no service.
        QVERIFY(MockQueries::addMethod(
            connection, portal, portalPath, openUri, QStringLiteral("OpenFile"),
            QStringLiteral("sha{sv}"), QStringLiteral("o"),
            QStringLiteral("raise dbus.exceptions.DBusException('no handler', "
                           "name='org.freedesktop.portal.Error.NotAllowed')")));
    }
    DesktopFileOpener opener(connection);
    opener.open(m_file);
    // One argument, the path unchanged. The script runs as a process of its own, so its record is
    // waited for.
    QTRY_COMPARE(contents(record(QStringLiteral("xdg-open"))),
                 "1\n" + QFile::encodeName(m_file) + '\n');
}

QTEST_GUILESS_MAIN(TestDesktopFileOpener)
#include "tst_desktopfileopener.moc"
