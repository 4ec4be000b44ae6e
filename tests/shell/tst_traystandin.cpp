// The main window standing in for a missing tray icon, over windows of the offscreen platform:
// it closes when the icon shows up after all, unless the user has taken it over.
#include "settingsrouter.h"
#include "taskbarpresence.h"
#include "traystandin.h"
#include "windowmanager.h"
#include "windowplacementstore.h"

#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {
// Makes every kind of window alike, since these tests look at visibility and not at size or place.
// The factory owns the windows, and callers get plain pointers that end with it.
class PlainFactory final : public WindowFactory {
public:
    QWindow* createWindow(WindowKind) override {
        auto& w = windows.emplace_back(std::make_unique<QWindow>());
        w->resize(420, 700);
        return w.get();
    }
    std::vector<std::unique_ptr<QWindow>> windows;
};

class NoPresence final : public TaskbarPresence {
public:
    void setSkipTaskbar(QWindow&, bool) override {}
};

struct Fixture {
    QTemporaryDir state;
    SettingsRouter router;
    NoPresence presence;
    WindowPlacementStore placements{state.filePath(QStringLiteral("windows.conf"))};
    WindowManager windows{router, [] { return std::make_unique<PlainFactory>(); }, presence,
                          placements};
    TrayStandIn standIn{windows};

    QWindow* main() const { return windows.window(WindowKind::main); }
};

// What the user does between the window standing in and the icon appearing.
enum class Use { none, click, key, closedAndOpenedAgain };
} // namespace

class TestTrayStandIn : public QObject {
    Q_OBJECT

private slots:
    void theStandInClosesWhenTheIconComesUnlessTaken_data() {
        QTest::addColumn<int>("use");
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("untouched") << int(Use::none) << false;
        QTest::newRow("clicked") << int(Use::click) << true;
        QTest::newRow("typed in") << int(Use::key) << true;
        QTest::newRow("closed and opened again") << int(Use::closedAndOpenedAgain) << true;
    }
    void theStandInClosesWhenTheIconComesUnlessTaken() {
        QFETCH(int, use);
        Fixture f;
        f.standIn.trayMissing();
        QVERIFY(f.main() && f.main()->isVisible());
        // Input is sent to the window next, so it has to be really on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(f.main()));
        QVERIFY(f.standIn.isStandingIn());
        switch (Use(use)) {
        case Use::none:
            break;
        case Use::click:
            QTest::mouseClick(f.main(), Qt::LeftButton, {}, QPoint(40, 40));
            break;
        case Use::key:
            QTest::keyClick(f.main(), Qt::Key_Tab);
            break;
        case Use::closedAndOpenedAgain:
            f.main()->close();
            f.windows.showMain();
            break;
        }
        f.standIn.trayAppeared();
        QTEST(f.main()->isVisible(), "staysOpen");
        // The role ends in every case, also where the window stays open.
        QVERIFY(!f.standIn.isStandingIn());
    }

    // A window the user already has open is brought forward and is never taken away.
    void windowsAlreadyOpenAreNotStandIns() {
        Fixture f;
        f.windows.showSettings();
        f.standIn.trayMissing();
        // The open settings window is enough, so no main window is even made.
        QVERIFY(!f.main());
        QVERIFY(!f.standIn.isStandingIn());
        f.standIn.trayAppeared();
        QVERIFY(f.windows.window(WindowKind::settings)->isVisible());
    }
};

QTEST_MAIN(TestTrayStandIn)
#include "tst_traystandin.moc"
