pragma ComponentBehavior: Bound
import QtQuick
import Beamwisp

// The "Display" section: the display switch for new sessions, the screen saver and its idle
// minutes (shown only while it is on), and ending a session when the screen locks.
SettingsSection {
    id: section
    required property DisplaySettingsModel model

    header: model.header

    SettingsToggleRow {
        objectName: "keepDisplayOn"
        title: section.model.keepDisplayOnTitle
        description: section.model.keepDisplayOnDescription
        setting: section.model.keepDisplayOn
    }
    SettingsToggleRow {
        objectName: "screenSaver"
        title: section.model.screenSaverTitle
        setting: section.model.screenSaver
    }
    SettingsStepperRow {
        objectName: "screenSaverMinutes"
        visible: section.model.screenSaver.value === true
        title: section.model.minutesTitle
        description: section.model.minutesDescription
        from: section.model.minimumMinutes
        to: section.model.maximumMinutes
        setting: section.model.screenSaverMinutes
    }
    SettingsToggleRow {
        objectName: "endOnLock"
        title: section.model.endOnLockTitle
        setting: section.model.endOnLock
    }
}
