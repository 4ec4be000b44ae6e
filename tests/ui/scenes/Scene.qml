import QtQuick
import Tovani.Ui

// One screenshot: a window of the program's look holding the view to draw, with `prepare`
// setting the models to the state to show. The fixture has been reset, and its desktop set to
// light or dark, before `prepare` runs; motion is off so that everything has settled.
TovaniWindow {
    property string name
    // The languages it is drawn in too, besides English ("de", "ar").
    property var languages: []
    // Texts of the scene's data (app names, players) that no catalogue translates.
    property var names: []
    function prepare() {}

    // The item under `root` (the window's content when none) with this objectName, or null.
    function find(name, root) {
        const items = [root === undefined ? contentItem : root]
        while (items.length > 0) {
            const item = items.shift()
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i)
                items.push(item.children[i])
            if (item.contentItem && items.indexOf(item.contentItem) < 0)
                items.push(item.contentItem)
        }
        return null
    }
}
