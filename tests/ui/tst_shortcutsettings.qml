import QtQuick
import QtTest
import Tovani.Ui
import Tovani.Test

// The Shortcut tab over the real settings, with the hot key on a fake desktop.
TestCase {
    id: testCase
    name: "ShortcutSettings"
    when: windowShown
    width: 600
    height: 500
    visible: true

    Component {
        id: shortcutView
        ShortcutSettingsView {
            width: 600
            height: 500
        }
    }

    function init() {
        Fixture.reset()
        Fixture.setDesktop(false, true)
    }
    function makeView() {
        const view = createTemporaryObject(shortcutView, testCase)
        verify(view)
        waitForRendering(view)
        return view
    }
    function record(view) {
        mouseClick(findChild(view, "recordButton"))
        verify(ShortcutRecorderModel.isRecording)
    }

    function test_recordsAComboAndRegistersItAfterwards() {
        const view = makeView()
        const button = findChild(view, "recordButton")
        compare(button.text, "Ctrl+Alt+Super+C")
        verify(findChild(view, "removeShortcut").visible)

        record(view)
        compare(button.text, "Type shortcut…")
        verify(button.highlighted)
        verify(!findChild(view, "removeShortcut").visible)
        verify(Fixture.hotKeySuspended)

        keyClick(Qt.Key_K, Qt.ControlModifier | Qt.MetaModifier)
        verify(!ShortcutRecorderModel.isRecording)
        compare(button.text, "Ctrl+Super+K")
        verify(!button.highlighted)
        verify(!Fixture.hotKeySuspended)
        compare(Fixture.beeps, 0)
    }

    function test_refusedKeysBeepAndRecordingGoesOn_data() {
        return [
            { tag: "Shift+K", key: Qt.Key_K, modifiers: Qt.ShiftModifier },
            { tag: "K alone", key: Qt.Key_K, modifiers: Qt.NoModifier },
        ]
    }
    function test_refusedKeysBeepAndRecordingGoesOn(data) {
        const view = makeView()
        record(view)
        keyClick(data.key, data.modifiers)
        compare(Fixture.beeps, 1)
        verify(ShortcutRecorderModel.isRecording)
        // Escape ends the recording and leaves the shortcut as it was.
        keyClick(Qt.Key_Escape)
        verify(!ShortcutRecorderModel.isRecording)
        compare(findChild(view, "recordButton").text, "Ctrl+Alt+Super+C")
        compare(Fixture.beeps, 1)
    }

    function test_theButtonAgainEndsTheRecording() {
        const view = makeView()
        record(view)
        mouseClick(findChild(view, "recordButton"))
        verify(!ShortcutRecorderModel.isRecording)
        verify(!Fixture.hotKeySuspended)
        compare(findChild(view, "recordButton").text, "Ctrl+Alt+Super+C")
    }

    function test_removeAndRestoreDefault() {
        const view = makeView()
        mouseClick(findChild(view, "removeShortcut"))
        verify(!ShortcutRecorderModel.hasShortcut)
        compare(findChild(view, "recordButton").text, "Record Shortcut")
        verify(!findChild(view, "removeShortcut").visible)

        const restore = findChild(view, "restoreDefault")
        compare(restore.text, "Restore Default (Ctrl+Alt+Super+C)")
        mouseClick(restore)
        compare(findChild(view, "recordButton").text, "Ctrl+Alt+Super+C")
        // Also when the default is set already.
        verify(restore.enabled)
    }

    function test_leavingTheTabEndsTheRecording() {
        const view = makeView()
        record(view)
        view.visible = false
        verify(!ShortcutRecorderModel.isRecording)
        verify(!Fixture.hotKeySuspended)
    }
}
