import QtQuick
import QtTest
import Tovani.Ui
import Tovani.Test

// The About tab over bundles with and without their optional values.
TestCase {
    id: testCase
    name: "About"
    when: windowShown
    width: 600
    height: 500
    visible: true

    Component {
        id: aboutView
        AboutView {
            width: 600
            height: 500
        }
    }

    function init() {
        Fixture.reset()
        Fixture.setDesktop(false, true)
    }
    function makeView(bundle) {
        const view = createTemporaryObject(aboutView, testCase, { identity: Fixture.identityWith(bundle) })
        verify(view)
        waitForRendering(view)
        return view
    }

    function test_nameVersionAndLinks_data() {
        return [
            { tag: "nothing in the bundle", bundle: {}, name: "Tovani", version: "Version 1.0 (1)",
              website: false, support: false },
            { tag: "a display name", bundle: { CFBundleDisplayName: "Tovani Beta", CFBundleName: "Tovani" },
              name: "Tovani Beta", version: "Version 1.0 (1)", website: false, support: false },
            { tag: "a blank display name", bundle: { CFBundleDisplayName: "  ", CFBundleName: "Tovani Nightly" },
              name: "Tovani Nightly", version: "Version 1.0 (1)", website: false, support: false },
            { tag: "version and build", bundle: { CFBundleShortVersionString: "2.1", CFBundleVersion: "57" },
              name: "Tovani", version: "Version 2.1 (57)", website: false, support: false },
            { tag: "only support", bundle: { TNSupportEmail: "help@tovani.app" }, name: "Tovani",
              version: "Version 1.0 (1)", website: false, support: true },
            { tag: "both links", bundle: { TNSupportEmail: "help@tovani.app", TNWebsiteURL: "https://tovani.app" },
              name: "Tovani", version: "Version 1.0 (1)", website: true, support: true },
            { tag: "not a web address", bundle: { TNWebsiteURL: "ftp://tovani.app" }, name: "Tovani",
              version: "Version 1.0 (1)", website: false, support: false },
        ]
    }
    function test_nameVersionAndLinks(data) {
        const view = makeView(data.bundle)
        compare(findChild(view, "appName").text, data.name)
        compare(findChild(view, "versionLine").text, data.version)
        compare(findChild(view, "website").visible, data.website)
        compare(findChild(view, "support").visible, data.support)
        compare(findChild(view, "links").visible, data.website || data.support)
        if (data.support) {
            mouseClick(findChild(view, "support"))
            compare(Fixture.openedUrls, ["mailto:help@tovani.app"])
        }
        if (data.website) {
            mouseClick(findChild(view, "website"))
            compare(Fixture.openedUrls[Fixture.openedUrls.length - 1], "https://tovani.app")
        }
    }

    function test_iconAndPrivacyCard() {
        const view = makeView({})
        const icon = findChild(view, "appIcon")
        tryCompare(icon, "status", Image.Ready)
        compare(icon.paintedWidth, 96)
        const rows = Array.from(findChild(view, "privacyRows").children).filter(r => r.title !== undefined)
        compare(rows.map(r => r.title), ["No analytics or tracking", "No account, no registration",
                                         "Never records keystrokes, screens or pointer history"])
        compare(rows.map(r => r.symbol), ["chart.bar.xaxis", "person.crop.circle.badge.xmark", "eye.slash"])
    }
}
