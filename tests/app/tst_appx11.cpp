// The real program on the test's X server: the global shortcut and the pointer nudger.
#include "dbusmockfixture.h"
#include "keycombo.h"
#include "mockqueries.h"
#include "x11connection.h"
#include "x11pointer.h"

#include <QDBusArgument>
#include <QDBusInterface>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {
using namespace MockQueries;
const QString appId = QStringLiteral("app.tovani.Tovani");

bool xdotool(const QStringList& args) {
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

struct Program {
    PrivateBus system;
    PrivateBus session;
    QDBusConnection systemBus = system.connect(QStringLiteral("sys"));
    QTemporaryDir config;
    std::unique_ptr<QProcess> process;

    bool start(const QVariantMap& settings) {
        if (!system.startTemplate(QStringLiteral("logind"), true,
                                  QStringLiteral("org.freedesktop.login1")) ||
            !session.startTrayHost())
            return false;
        QSettings file(config.filePath(QStringLiteral("tovani/tovani.conf")), QSettings::IniFormat);
        // Not a first launch: no window opens.
        file.setValue(QStringLiteral("hasCompletedOnboarding"), true);
        for (auto it = settings.begin(); it != settings.end(); ++it)
            file.setValue(it.key(), it.value());
        file.sync();
        process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), session.address());
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), system.address());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->setStandardOutputFile(QProcess::nullDevice());
        process->start(QStringLiteral(TOVANI_BINARY), QStringList());
        // The shortcut is grabbed during start-up, which ends after the name is taken.
        return process->waitForStarted() && session.waitForStartUp(appId);
    }

    ~Program() {
        if (process) {
            process->terminate();
            process->waitForFinished(10000);
        }
    }
};
} // namespace

class TestAppX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        X11Connection::setAllowed(true);
        // Opened once here: a first attempt can fail for a moment while a child process ends.
        QTRY_VERIFY_WITH_TIMEOUT(X11Connection::display(), 15000);
    }

    void shortcutTogglesTheSession() {
        Program p;
        QVERIFY(p.start({{"mode", "keepAwake"}}));
        QVERIFY(xdotool({"key", "ctrl+alt+super+c"}));
        QTRY_COMPARE(inhibitorCount(p.systemBus), 1);
        QVERIFY(xdotool({"key", "ctrl+alt+super+c"}));
        QTRY_COMPARE(inhibitorCount(p.systemBus), 0);
    }

    // A stored bare letter would be taken from every program on the desktop: typing "banana"
    // would toggle the session three times and lose the letters. It is refused at start-up and
    // the default takes its place.
    void aStoredBareLetterIsNotGrabbed() {
        Program p;
        QVERIFY(p.start({{"mode", "keepAwake"},
                         {"hotKey", QByteArray(R"({"keyCode":0,"modifiers":0,"keyLabel":"A"})")}}));
        const QSettings file(p.config.filePath(QStringLiteral("tovani/tovani.conf")),
                             QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("hotKey")).toByteArray(),
                 KeyCombo::defaultHotKey().toJson());
        QVERIFY(xdotool({"type", "--delay", "20", "banana"}));
        // The default combination works; had the letters toggled, it would now stop a session.
        QVERIFY(xdotool({"key", "ctrl+alt+super+c"}));
        QTRY_COMPARE(inhibitorCount(p.systemBus), 1);
        QVERIFY(xdotool({"key", "ctrl+alt+super+c"}));
        QTRY_COMPARE(inhibitorCount(p.systemBus), 0);
    }

    // Interval 5 s, distance 3, also while the user is busy: the pointer goes 3 px right and
    // down and comes straight back, every 5 s.
    void nudgesThePointer() {
        X11Pointer pointer;
        QVERIFY(xdotool({"mousemove", "400", "400"}));
        const auto origin = pointer.pointerLocation();
        QVERIFY(origin);
        Program p;
        QVERIFY(p.start({{"mode", "jiggler"},
                         {"intervalSeconds", 5},
                         {"moveDistance", 3},
                         {"onlyWhenIdle", false},
                         {"activateOnLaunch", true}}));

        struct Seen {
            QPointF where;
            qint64 at;
        };
        QList<Seen> seen{{*origin, 0}};
        QElapsedTimer clock;
        clock.start();
        // Start-up, then two intervals of whole ticks: the second move back comes after about 12 s.
        while (clock.elapsed() < 15000 && seen.size() < 5) {
            const auto now = pointer.pointerLocation();
            if (now && *now != seen.last().where)
                seen.append({*now, clock.elapsed()});
            QTest::qSleep(2);
        }
        QString trace;
        for (const Seen& s : seen)
            trace += QStringLiteral("(%1,%2)@%3 ").arg(s.where.x()).arg(s.where.y()).arg(s.at);
        qInfo("%s", qPrintable(trace));
        QCOMPARE(seen.size(), 5);
        for (int i : {1, 3})
            QCOMPARE(seen.at(i).where, *origin + QPointF(3, 3));
        for (int i : {2, 4}) {
            QCOMPARE(seen.at(i).where, *origin);
            const qint64 away = seen.at(i).at - seen.at(i - 1).at;
            QVERIFY2(away >= 40 && away < 250, qPrintable(QString::number(away)));
        }
        const qint64 between = seen.at(3).at - seen.at(1).at;
        // Nudges are due on whole ticks of the session clock, so a due time that falls a hair
        // after a tick waits for the next one.
        QVERIFY2(between > 4500 && between < 7000, qPrintable(QString::number(between)));
    }
};

QTEST_GUILESS_MAIN(TestAppX11)
#include "tst_appx11.moc"
