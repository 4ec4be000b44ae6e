// "Hide Dock icon" on a real X server with a real window manager: the windows' EWMH state.
#include "settingsrouter.h"
#include "tempstore.h"
#include "windowmanager.h"
#include "windowplacementstore.h"
#include "x11desktop.h"
#include "x11taskbarpresence.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {
const QString title = QStringLiteral("Tovani taskbar probe");
const QString skipTaskbar = QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR");
const QString skipPager = QStringLiteral("_NET_WM_STATE_SKIP_PAGER");

class ProbeFactory final : public WindowFactory {
public:
    QWindow* createWindow(WindowKind) override {
        window.setTitle(title);
        window.resize(300, 200);
        return &window;
    }
    QWindow window;
};

bool skipped(quint64 id) {
    const QStringList state = X11Desktop::atoms(id, QStringLiteral("_NET_WM_STATE"));
    return state.contains(skipTaskbar) && state.contains(skipPager);
}
} // namespace

class TestTaskbarX11 : public QObject {
    Q_OBJECT

private slots:
    void followsHideDockIconLive() {
        X11Desktop desktop;
        QVERIFY(desktop.start());
        auto presence = X11TaskbarPresence::createIfAvailable();
        QVERIFY(presence);
        TempStore store;
        auto settings = store.makeSettings();
        QTemporaryDir state;
        SettingsRouter router;
        WindowPlacementStore placements(state.filePath(QStringLiteral("windows.conf")));
        // The manager owns the factory; the test keeps a pointer to reach its window.
        auto* probe = new ProbeFactory;
        WindowManager windows(
            router, [probe] { return std::unique_ptr<WindowFactory>(probe); }, *presence,
            placements);
        windows.follow(*settings);
        QCOMPARE(settings->hideDockIcon(), true);

        windows.showMain();
        const auto id = X11Desktop::waitForWindow(title);
        QVERIFY(id);
        QTRY_VERIFY(skipped(*id));

        settings->setHideDockIcon(false);
        QTRY_VERIFY(!skipped(*id));
        settings->setHideDockIcon(true);
        QTRY_VERIFY(skipped(*id));

        // The window manager forgets the state when the window is withdrawn; it is written again
        // before the next show.
        probe->window.close();
        QTRY_VERIFY(!X11Desktop::isMapped(*id));
        windows.showMain();
        QTRY_VERIFY(X11Desktop::isMapped(*id));
        QTRY_VERIFY(skipped(*id));

        settings->setHideDockIcon(false);
        probe->window.close();
        QTRY_VERIFY(!X11Desktop::isMapped(*id));
        windows.showMain();
        QTRY_VERIFY(X11Desktop::isMapped(*id));
        QVERIFY(!skipped(*id));
    }
};

QTEST_MAIN(TestTaskbarX11)
#include "tst_taskbarx11.moc"
