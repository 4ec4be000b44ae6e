import QtQuick
import QtTest
import Tovani.Ui
import Tovani.Test

// The settings window's tab bar and the router, both ways.
TestCase {
    id: testCase
    name: "SettingsView"
    when: windowShown
    width: 600
    height: 500
    visible: true

    Component {
        id: settingsView
        SettingsView {}
    }

    function init() {
        Fixture.reset()
        Fixture.setDesktop(false, true)
        SettingsRouter.tab = Catalog.tab("general")
    }

    function test_theRouterAndTheTabBarFollowEachOther() {
        const view = createTemporaryObject(settingsView, testCase)
        const pages = findChild(view, "pages")
        compare(pages.currentIndex, Catalog.tab("general"))
        verify(findChild(view, "tab:general").checked)

        // Another part of the program opens the window on a tab.
        SettingsRouter.tab = Catalog.tab("permissions")
        compare(pages.currentIndex, Catalog.tab("permissions"))
        verify(findChild(view, "tab:permissions").checked)
        verify(findChild(view, "permissionsSettings").visible)
        verify(!findChild(view, "generalSettings").visible)

        // Picking a tab writes the router, and the router still switches the bar afterwards.
        mouseClick(findChild(view, "tab:schedule"))
        compare(SettingsRouter.tab, Catalog.tab("schedule"))
        compare(pages.currentIndex, Catalog.tab("schedule"))
        SettingsRouter.tab = Catalog.tab("about")
        compare(pages.currentIndex, Catalog.tab("about"))
        verify(findChild(view, "tab:about").checked)
    }

    function test_tabsAreTitledAndInOrder() {
        const view = createTemporaryObject(settingsView, testCase)
        const titles = []
        for (const t of Catalog.settingsTabs) {
            const button = findChild(view, "tab:" + t.key)
            verify(button, t.key)
            titles.push(button.text)
        }
        compare(titles, ["General", "Power", "Shortcut", "Schedule", "Automation", "Permissions",
                         "About"])
    }
}
