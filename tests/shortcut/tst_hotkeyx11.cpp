/*
 * Tests the X11 platform with real key grabs: xdotool sends the keys, the X server delivers them,
 * and a session engine is toggled as the visible effect. The shared fixture opens a platform, puts
 * a service on it and makes that follow the stored setting; it can also rebuild both, like a
 * restart of the program. Small guard objects switch locks and the keyboard layout and put them
 * back at the end of a test. Where a key must not fire, tests press it first and a working one
 * after it, then check the count.
 */
#include "enginefixture.h"
#include "hotkeyservice.h"
#include "shortcutrecorder.h"
#include "x11connection.h"
#include "x11hotkeyplatform.h"

#include <QProcess>
#include <QTest>
#include <QWindow>
#include <xcb/xcb.h>

// The real X11 grabs under the test X server, driven by xdotool, toggling a real session
// engine (over fake power and pointer platforms).

using Session::StartTrigger;

namespace {

const KeyCombo ctrlAltSuperK{40, 0x1c0000, QStringLiteral("K")};

// Waits for the program to end. Failing to start or crashing gives a negative value, so that
// counts as a failure too.
bool xdotool(const QStringList& args) {
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}
bool press(const char* keys) {
    return xdotool({QStringLiteral("key"), QString::fromLatin1(keys)});
}

// The server's current modifier and lock state, as a key event would carry it.
quint16 modifierState() {
    // Uses a connection of its own, so the answer does not depend on the code being tested.
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_query_pointer_reply_t* reply =
        xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr);
    // The reply is null if the query fails, which then reads as no modifiers. xcb allocates it
    // with malloc, hence free().
    const quint16 mask = reply ? reply->mask : 0;
    std::free(reply);
    xcb_disconnect(c);
    // The low eight bits are Shift, Lock, Control and Mod1 to Mod5; the pointer buttons sit above
    // them.
    return mask & 0xff;
}

// Turns a lock on for one test and off again whatever happens.
class LockOn {
public:
    // Presses the key only if the lock is off. Pressing a lock key toggles it, so one that was
    // already on would be switched off.
    LockOn(const char* key, quint16 mask)
        : m_key(key) {
        if (!(modifierState() & mask))
            m_pressed = press(m_key);
    }
    // Undoes only what the constructor did; a lock that was on before stays on.
    ~LockOn() {
        if (m_pressed)
            press(m_key);
    }

private:
    // Not copied, so the caller's string must outlive this object.
    const char* m_key;
    bool m_pressed = false;
};

// The member order matters: members are destroyed in reverse, so the service goes before the
// platform it uses, and the engine in the base class goes last.
struct HotKeyFixture : EngineFixture {
    std::unique_ptr<X11HotKeyPlatform> platform;
    std::unique_ptr<HotKeyService> service;
    int triggers = 0;

    HotKeyFixture() {
        settings->setMode(OperatingMode::keepAwake);
        restart();
    }

    // A fresh grab of the stored shortcut, as after a restart of the program.
    void restart() {
        // The service refers to the platform and must go first. Its destruction also releases the
        // old grab, so the new platform does not run into it.
        service.reset();
        platform = X11HotKeyPlatform::open();
        // Without a platform the service stays null, so tests check platform before they use
        // service.
        if (!platform)
            return;
        service = std::make_unique<HotKeyService>(*platform);
        QObject::connect(service.get(), &HotKeyService::triggered, [this] {
            ++triggers;
            engine->toggle(StartTrigger::hotKey);
        });
        // Grabs the stored combination right away, with the signal already connected.
        service->follow(*settings);
    }
};

// A window of the program with the keyboard focus, for the recorder.
bool showFocused(QWindow& window) {
    window.resize(200, 100);
    window.show();
    window.requestActivate();
    // The server sends keys to the focused window, so typing before it is active would miss the
    // recorder.
    return QTest::qWaitForWindowActive(&window);
}

// The keyboard layout of the X server for one test; US again afterwards.
class Layout {
public:
    // Waits for setxkbmap to finish, so the layout is in place before the next object is built.
    explicit Layout(const QString& name) { QProcess::execute(QStringLiteral("setxkbmap"), {name}); }
    ~Layout() { QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("us")}); }
};

} // namespace

class TestHotKeyX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        X11Connection::setAllowed(true);
        // The command has no effect beyond showing that xdotool starts. A skip in initTestCase()
        // skips the tests of the whole class.
        if (QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("version")}) != 0)
            QSKIP("xdotool is not installed");
    }

    void notOpenedWhenNotOnX11() {
        X11Connection::setAllowed(false);
        QVERIFY(!X11HotKeyPlatform::open());
        // Allowed again, as the tests that follow need to open the platform.
        X11Connection::setAllowed(true);
    }

    void pressStartsAndStops_data() {
        QTest::addColumn<QString>("lock");
        QTest::addColumn<int>("mask");
        QTest::newRow("no lock") << QString() << 0;
        // X matches a grab against the exact modifier state, and an active lock is part of it. A
        // grab for the plain combination alone would miss these presses.
        QTest::newRow("NumLock") << QStringLiteral("Num_Lock") << int(XCB_MOD_MASK_2);
        QTest::newRow("CapsLock") << QStringLiteral("Caps_Lock") << int(XCB_MOD_MASK_LOCK);
    }

    void pressStartsAndStops() {
        QFETCH(QString, lock);
        QFETCH(int, mask);
        HotKeyFixture f;
        QVERIFY(f.platform);
        QVERIFY(f.service->isRegistered());

        // Declared before the guard, which keeps only a pointer into it and still uses it in its
        // destructor.
        const QByteArray lockKey = lock.toLatin1();
        // Stays empty in the row without a lock, so no lock key is touched.
        std::optional<LockOn> locked;
        if (!lock.isEmpty()) {
            locked.emplace(lockKey.constData(), quint16(mask));
            // Makes sure the lock is really on; otherwise the row would pass without testing it.
            QVERIFY(modifierState() & mask);
        }

        QVERIFY(press("ctrl+alt+super+c"));
        QTRY_VERIFY(f.engine->state().isActive());
        QVERIFY(press("ctrl+alt+super+c"));
        QTRY_VERIFY(f.engine->state().isInactive());
        // One trigger per press; a press caught by more than one grab would show up here as a
        // higher count.
        QCOMPARE(f.triggers, 2);
        QCOMPARE(f.titles().first(), QStringLiteral("Tovani is on"));
    }

    void changedCombinationReplacesTheOld() {
        HotKeyFixture f;
        QVERIFY(f.platform);
        f.settings->setHotKey(ctrlAltSuperK);
        QVERIFY(f.service->isRegistered());

        // Pressed first on purpose: had it fired as well, the count would be 2 and the session
        // would be off again.
        QVERIFY(press("ctrl+alt+super+c"));
        QVERIFY(press("ctrl+alt+super+k"));
        QTRY_VERIFY(f.engine->state().isActive());
        QCoreApplication::processEvents();
        QCOMPARE(f.triggers, 1); // the old combination went nowhere

        // No shortcut at all: nothing is grabbed.
        f.settings->setHotKey(std::nullopt);
        QVERIFY(press("ctrl+alt+super+k"));
        f.settings->setHotKey(KeyCombo::defaultHotKey());
        QVERIFY(press("ctrl+alt+super+c"));
        // The press without a shortcut added nothing: 1 from before plus 1 for the restored
        // default. The session, on until now, is off after that single toggle.
        QTRY_COMPARE(f.triggers, 2);
        QVERIFY(f.engine->state().isInactive());
    }

    void heldByAnotherProgramFailsQuietlyAndRetries() {
        // Another client holds the combination first.
        auto other = X11HotKeyPlatform::open();
        QVERIFY(other);
        // Key 8 with 0x1900 is the default combination. X grants a grab to one client at a time,
        // so the fixture's own attempt is refused.
        const auto held = other->registerEventHotKey(8, 0x1900, 1, 1);
        QVERIFY(held);

        HotKeyFixture f;
        QVERIFY(f.platform);
        QVERIFY(!f.service->isRegistered());
        // This press belongs to the other client; the final count of 1 shows that it did not reach
        // the service.
        QVERIFY(press("ctrl+alt+super+c"));

        // Released by the ref that registering returned; until then a new attempt would be refused
        // again.
        other->unregisterEventHotKey(*held);
        f.service->update(KeyCombo::defaultHotKey()); // the next apply tries again
        QVERIFY(f.service->isRegistered());
        QVERIFY(press("ctrl+alt+super+c"));
        QTRY_VERIFY(f.engine->state().isActive());
        QCoreApplication::processEvents();
        QCOMPARE(f.triggers, 1);
    }

    void physicalKeyOnEveryLayout_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("typed"); // the combination recorded, then pressed
        QTest::addColumn<int>("code");      // the stored physical key
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("elsewhere"); // another key, which must not fire
        // Code 12 is the key in the US Q position. French typing gives an A there, and the label
        // keeps what was typed.
        QTest::newRow("French: the key labelled A, where US has Q")
            << "fr"
            << "ctrl+alt+super+a" << 12 << "Ctrl+Alt+Super+A"
            << "ctrl+alt+super+q";
        QTest::newRow("French: & on the key of 1")
            << "fr"
            << "ctrl+alt+super+ampersand" << 18 << "Ctrl+Alt+Super+&"
            << "ctrl+alt+super+egrave";
        // Such a key is stored as 0x1000 plus its X keycode less 8: keycode 94 gives 0x1000 + 86.
        QTest::newRow("German: <> between left Shift and Z, a key without a row")
            << "de"
            << "ctrl+alt+super+less" << 0x1000 + 86 << "Ctrl+Alt+Super+<"
            << "ctrl+alt+super+comma";
        // Here the other combination is the same physical key without Shift, so the modifiers have
        // to match too.
        QTest::newRow("US: a shifted symbol") << "us"
                                              << "ctrl+alt+shift+2" << 19 << "Ctrl+Alt+Shift+@"
                                              << "ctrl+alt+2";
    }

    // What was pressed while recording is what fires, on the layout in use, also after a
    // restart.
    void physicalKeyOnEveryLayout() {
        QFETCH(QString, layout);
        QFETCH(QString, typed);
        QFETCH(int, code);
        QFETCH(QString, display);
        QFETCH(QString, elsewhere);
        // First in the test, so the fixture already opens under this layout, and last to be
        // destroyed.
        Layout keyboard(layout);
        HotKeyFixture f;
        QVERIFY(f.platform);
        ShortcutRecorder recorder(*f.settings, *f.service, [] {});
        QWindow window;
        QVERIFY(showFocused(window));

        recorder.startRecording();
        QVERIFY(press(qPrintable(typed)));
        QTRY_VERIFY(!recorder.isRecording());
        QVERIFY(f.settings->hotKey());
        QCOMPARE(int(f.settings->hotKey()->keyCode), code);
        QCOMPARE(recorder.displayString(), display);
        // Takes the keyboard focus away from the recorder's window, so the next keys can arrive
        // only through the grab.
        window.hide();

        // Would raise the count to 2 if the stored code stood for the wrong key.
        QVERIFY(press(qPrintable(elsewhere)));
        QVERIFY(press(qPrintable(typed)));
        QTRY_COMPARE(f.triggers, 1);
        QCoreApplication::processEvents();
        QCOMPARE(f.triggers, 1);

        // Only the stored combination survives this, so the grab has to be worked out from the
        // stored code alone.
        f.restart();
        QVERIFY(f.service->isRegistered());
        QVERIFY(press(qPrintable(typed)));
        QTRY_COMPARE(f.triggers, 2);
    }

    void recordingTakesTheRegisteredCombination() {
        HotKeyFixture f;
        QVERIFY(f.platform);
        int beeps = 0;
        ShortcutRecorder recorder(*f.settings, *f.service, [&] { ++beeps; });
        QWindow window;
        QVERIFY(showFocused(window));

        // The registered combination reaches the recorder, and the session is left alone.
        recorder.startRecording();
        // Recording suspends the service. With the grab still held, the server would send the
        // combination to the grab and not to the focused window.
        QVERIFY(!f.service->isRegistered());
        QVERIFY(press("ctrl+alt+super+c"));
        QTRY_VERIFY(!recorder.isRecording());
        QCOMPARE(f.settings->hotKey(), std::optional(KeyCombo::defaultHotKey()));
        QVERIFY(f.engine->state().isInactive());
        QCOMPARE(f.triggers, 0);
        // The recorder's third argument is its beep; none means that the combination was accepted.
        QCOMPARE(beeps, 0);

        // A new one recorded: the old does nothing afterwards, the new one works.
        recorder.startRecording();
        QVERIFY(press("ctrl+alt+super+k"));
        QTRY_VERIFY(!recorder.isRecording());
        QCOMPARE(f.settings->hotKey(), std::optional(ctrlAltSuperK));
        QVERIFY(f.service->isRegistered());
        // Recording the new combination must not count as using it, although it is registered
        // straight afterwards.
        QCOMPARE(f.triggers, 0);
        // The old combination comes first; if it were still grabbed, the count would end at 2.
        QVERIFY(press("ctrl+alt+super+c"));
        QVERIFY(press("ctrl+alt+super+k"));
        QTRY_VERIFY(f.engine->state().isActive());
        QCoreApplication::processEvents();
        QCOMPARE(f.triggers, 1);
    }
};

// The recorder tests open a window, which needs the full GUI application.
QTEST_MAIN(TestHotKeyX11)
#include "tst_hotkeyx11.moc"
