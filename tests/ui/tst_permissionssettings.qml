import QtQuick
import QtTest
import Tovani.Ui
import Tovani.Test

// The Permissions tab over the real permission tracker and a fake desktop.
TestCase {
    id: testCase
    name: "PermissionsSettings"
    when: windowShown
    width: 600
    height: 1000
    visible: true

    Component {
        id: permissionsView
        PermissionsSettingsView {
            width: 600
            height: 1000
        }
    }

    function init() {
        Fixture.reset()
        Fixture.setDesktop(false, true)
    }
    function makeView() {
        const view = createTemporaryObject(permissionsView, testCase)
        verify(view)
        waitForRendering(view)
        return view
    }

    function test_withoutAccessTheStepsAndTheirButtons() {
        Fixture.setPointerAccess(false)
        const view = makeView()
        compare(findChild(view, "statusText").text, "Not granted — needed only for Mouse Jiggler mode.")
        compare(findChild(view, "statusIcon").symbol, "exclamationmark.circle.fill")
        verify(findChild(view, "howToGrant").visible)
        const requests = Fixture.accessRequests
        const relaunches = Fixture.relaunches
        mouseClick(findChild(view, "grantAccess"))
        compare(Fixture.accessRequests, requests + 1)
        // Asking opens the help too; the link opens it again.
        const helps = Fixture.accessHelpOpened
        mouseClick(findChild(view, "relaunch"))
        compare(Fixture.relaunches, relaunches + 1)
        mouseClick(findChild(view, "openAccessHelp"))
        compare(Fixture.accessHelpOpened, helps + 1)

        // Granted while the tab is open: the steps go.
        Fixture.setPointerAccess(true)
        compare(findChild(view, "statusText").text, "Granted — Mouse Jiggler can move the pointer.")
        compare(findChild(view, "statusIcon").symbol, "checkmark.circle.fill")
        verify(!findChild(view, "howToGrant").visible)
        verify(!findChild(view, "grantAccess").visible)
    }

    function test_showingTheTabLooksAgain() {
        Fixture.setPointerAccess(false)
        const view = makeView()
        view.visible = false
        // Allowed on the desktop without anyone telling Tovani.
        Fixture.setPointerAccessUnannounced(true)
        verify(!PermissionsService.canPostEvents)
        view.visible = true
        verify(PermissionsService.canPostEvents)
        verify(!findChild(view, "howToGrant").visible)
    }
}
