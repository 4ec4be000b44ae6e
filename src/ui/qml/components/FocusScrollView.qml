import QtQuick
import QtQuick.Controls.Basic
import Tovani.Ui

// A scrolling page that brings the control with the keyboard focus into view: Tab moves the
// focus below the fold too. Screen readers still list the scroll bar (Qt 6.4 lists it even
// when ignored), so it has a name.
ScrollView {
    id: view

    ScrollBar.vertical: ScrollBar {
        parent: view
        x: view.mirrored ? 0 : view.width - width
        y: view.topPadding
        height: view.availableHeight
        active: view.ScrollBar.horizontal.active
        Accessible.name: qsTr("Scroll position")
    }
    ScrollBar.horizontal: ScrollBar {
        parent: view
        x: view.leftPadding
        y: view.height - height
        width: view.availableWidth
        active: view.ScrollBar.vertical.active
        Accessible.name: qsTr("Horizontal scroll position")
    }

    Connections {
        target: view.Window.window
        function onActiveFocusItemChanged() { view.reveal(view.Window.activeFocusItem) }
    }

    function reveal(item) {
        const flickable = view.contentItem
        let inside = item
        while (inside && inside !== flickable.contentItem)
            inside = inside.parent
        if (!inside)
            return
        const margin = 12
        const box = item.mapToItem(flickable.contentItem, 0, 0, item.width, item.height)
        const bottom = Math.max(0, flickable.contentHeight - flickable.height)
        if (box.y - margin < flickable.contentY)
            flickable.contentY = Math.max(0, box.y - margin)
        else if (box.y + box.height + margin > flickable.contentY + flickable.height)
            flickable.contentY = Math.min(bottom, box.y + box.height + margin - flickable.height)
    }
}
