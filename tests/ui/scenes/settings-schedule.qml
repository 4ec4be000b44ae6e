import QtQuick
import Tovani.Ui
import Tovani.Test

// The Schedule tab with a working-day window and an overnight one on Fridays and Saturdays
// that is switched off.
Scene {
    name: "settings-schedule"
    languages: ["de"]
    width: 600
    height: 500
    function prepare() {
        SettingsRouter.tab = Catalog.tab("schedule")
        AppSettings.scheduleEnabled = true
        ScheduleRules.add()
        ScheduleRules.add()
        const second = ScheduleRules.data(ScheduleRules.index(1, 0), Qt.UserRole + 1)
        ScheduleRules.setStartMinutes(second, 22 * 60)
        ScheduleRules.setEndMinutes(second, 6 * 60)
        for (const day of [2, 3, 4, 5, 7])
            ScheduleRules.toggleWeekday(second, day)
        ScheduleRules.setEnabled(second, false)
    }
    SettingsView {
        anchors.fill: parent
    }
}
