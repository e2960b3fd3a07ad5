// Not bound: Qt 6.4 refuses to let a Loader make a bound component.
import QtQuick
import QtQuick.Layouts
import Beamwisp

// The Sessions tab as the settings window shows it: the duration settings, then the notification
// and session-end sections where the window has them.
DurationSettings {
    id: tab

    Loader {
        Layout.fillWidth: true
        active: !!tab.model.notifications
        visible: active
        sourceComponent: NotificationSettingsSections {
            model: tab.model.notifications
        }
    }
}
