/*
 * Sends synthesized key presses to a real window and checks that the recorder, the settings, the
 * hot key service and the fake platform end up agreeing. Each test builds its own RecorderFixture,
 * so no state passes between tests. Starting to record suspends the registered hot key; an
 * accepted combination, Escape, a second toggle or the recorder's destruction ends the recording
 * and leaves a hot key registered again.
 */
#include "appsettings.h"
#include "fakehotkeyplatform.h"
#include "hotkeyservice.h"
#include "shortcutrecorder.h"
#include "tempstore.h"

#include <QSignalSpy>
#include <QTest>
#include <QWindow>

namespace {
const Qt::KeyboardModifiers ctrlAltSuper = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
const KeyCombo ctrlAltSuperK{40, 0x1c0000, QStringLiteral("K")};

// A window that counts the key presses that reach it.
class CountingWindow : public QWindow {
public:
    int presses = 0;
    int lastKey = 0;

protected:
    // Runs only for presses the recorder lets through, so a count of 0 means it swallowed them.
    void keyPressEvent(QKeyEvent* event) override {
        ++presses;
        lastKey = event->key();
        QWindow::keyPressEvent(event);
    }
};

// Members are built top to bottom and destroyed bottom to top. The recorder is given the settings,
// the service and a callback that writes to beeps, so these must stay declared above it.
struct RecorderFixture {
    TempStore store;
    std::unique_ptr<AppSettings> settings = store.makeSettings();
    FakeHotKeyPlatform platform;
    HotKeyService hotKeys{platform};
    int beeps = 0;
    std::unique_ptr<ShortcutRecorder> recorder =
        std::make_unique<ShortcutRecorder>(*settings, hotKeys, [this] { ++beeps; });
    CountingWindow window;

    RecorderFixture() {
        hotKeys.follow(*settings);
        window.resize(200, 100);
        window.show();
        // Activation is asynchronous, so a test has to wait for it before it sends keys.
        window.requestActivate();
    }
};
} // namespace

class TestShortcutRecorder : public QObject {
    Q_OBJECT

private slots:
    void recordsAndRegistersTheNewCombination() {
        RecorderFixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QSignalSpy recording(f.recorder.get(), &ShortcutRecorder::isRecordingChanged);
        f.recorder->startRecording();
        QVERIFY(f.recorder->isRecording());
        QVERIFY(f.hotKeys.isSuspended());
        QCOMPARE(f.platform.registered, 0u);

        // The modifiers arrive first, as presses of their own: they neither beep nor end.
        QTest::keyPress(&f.window, Qt::Key_Control, Qt::NoModifier);
        QTest::keyPress(&f.window, Qt::Key_Meta, Qt::ControlModifier);
        QVERIFY(f.recorder->isRecording());
        QTest::keyClick(&f.window, Qt::Key_K, ctrlAltSuper);

        QCOMPARE(f.settings->hotKey(), std::optional(ctrlAltSuperK));
        QVERIFY(!f.recorder->isRecording());
        QVERIFY(!f.hotKeys.isSuspended());
        QCOMPARE(f.platform.calls.last().keyCode, 40u);
        QVERIFY(f.platform.registered != 0);
        QCOMPARE(f.recorder->displayString(), QStringLiteral("Ctrl+Alt+Super+K"));
        QCOMPARE(f.beeps, 0);
        // Modifier presses would count as well, so the two sent on their own above must not have
        // arrived either.
        QCOMPARE(f.window.presses, 0); // swallowed
        QCOMPARE(recording.count(), 2);
    }

    void escapeEndsWithoutChange() {
        RecorderFixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.recorder->startRecording();
        // Escape cancels even with modifiers held; it is not taken as a new combination.
        QTest::keyClick(&f.window, Qt::Key_Escape, ctrlAltSuper);
        QVERIFY(!f.recorder->isRecording());
        QCOMPARE(f.settings->hotKey(), std::optional(KeyCombo::defaultHotKey()));
        QVERIFY(f.hotKeys.isRegistered());
        QCOMPARE(f.window.presses, 0);
    }

    void refusedCombinationBeepsAndGoesOn() {
        RecorderFixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.recorder->startRecording();
        QTest::keyClick(&f.window, Qt::Key_A, Qt::ShiftModifier);
        QTest::keyClick(&f.window, Qt::Key_A);
        // One beep for Shift+A and one for plain A; the Shift press that QTest sends ahead of the
        // A adds none.
        QCOMPARE(f.beeps, 2);
        QVERIFY(f.recorder->isRecording());
        QVERIFY(!f.hotKeys.isRegistered());
        QCOMPARE(f.window.presses, 0);
        // A function key is accepted without modifiers, and ends the recording that went on
        // through both refusals.
        QTest::keyClick(&f.window, Qt::Key_F5);
        QCOMPARE(f.settings->hotKey(), std::optional(KeyCombo{96, 0, QStringLiteral("F5")}));
        QVERIFY(!f.recorder->isRecording());
    }

    void mainButtonTwiceLeavesShortcut() {
        RecorderFixture f;
        f.recorder->toggleRecording();
        QVERIFY(f.recorder->isRecording());
        f.recorder->toggleRecording();
        QVERIFY(!f.recorder->isRecording());
        QVERIFY(f.hotKeys.isRegistered());
        QCOMPARE(f.settings->hotKey(), std::optional(KeyCombo::defaultHotKey()));
    }

    void notRecordingLeavesKeysAlone() {
        RecorderFixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QTest::keyClick(&f.window, Qt::Key_K, ctrlAltSuper);
        // QTest presses Control, Alt and Meta as keys of their own before K, so the last key is
        // compared and not the count.
        QCOMPARE(f.window.lastKey, int(Qt::Key_K));
        QCOMPARE(f.settings->hotKey(), std::optional(KeyCombo::defaultHotKey()));
    }

    void stopWhenNotRecordingDoesNotTouchTheHotKey() {
        RecorderFixture f;
        // Drops the calls logged while the fixture was set up, so that anything left comes from
        // stopRecording().
        f.platform.calls.clear();
        f.recorder->stopRecording();
        QVERIFY(f.platform.calls.isEmpty());
    }

    void disappearingWhileRecordingRegistersAgain() {
        RecorderFixture f;
        f.recorder->startRecording();
        QVERIFY(!f.hotKeys.isRegistered());
        // Destroys the recorder in mid-recording: its destructor has to lift the suspension.
        f.recorder.reset();
        QVERIFY(f.hotKeys.isRegistered());
        QVERIFY(!f.hotKeys.isSuspended());
    }

    void onlyItsOwnWindowWhenGiven() {
        RecorderFixture f;
        CountingWindow other;
        // The keys below go to f.window, which is active but is not the window given here, so they
        // must not be recorded.
        f.recorder->setWindow(&other);
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.recorder->startRecording();
        QTest::keyClick(&f.window, Qt::Key_K, ctrlAltSuper);
        QVERIFY(f.recorder->isRecording());
        QCOMPARE(f.settings->hotKey(), std::optional(KeyCombo::defaultHotKey()));
        f.recorder->stopRecording();
    }

    void removeButtonClearsShortcut() {
        RecorderFixture f;
        QSignalSpy display(f.recorder.get(), &ShortcutRecorder::displayStringChanged);
        f.recorder->clear();
        QVERIFY(!f.settings->hotKey());
        QVERIFY(!f.recorder->hasShortcut());
        QCOMPARE(f.recorder->displayString(), QString());
        QVERIFY(!f.hotKeys.isRegistered());
        QCOMPARE(display.count(), 1);
    }
};

QTEST_MAIN(TestShortcutRecorder)
#include "tst_shortcutrecorder.moc"
