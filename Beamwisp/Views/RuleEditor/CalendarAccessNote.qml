pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Beamwisp

// Under a calendar condition: the caption about Busy events while the calendars can be read,
// else a note that asks for them or says why the condition stays off. Read again whenever the
// program comes back to the front or its window gains focus.
ColumnLayout {
    id: holder
    required property CalendarAccessNoteModel model

    Layout.fillWidth: true
    spacing: 0

    Connections {
        target: Qt.application
        function onStateChanged() {
            if (Qt.application.state === Qt.ApplicationActive) holder.model.refresh()
        }
    }
    Connections {
        target: holder.Window.window
        ignoreUnknownSignals: true
        function onActiveChanged() {
            if (holder.Window.active) holder.model.refresh()
        }
    }

    SettingsCaption {
        objectName: "calendarCaption"
        visible: holder.model.authorized
        text: holder.model.text
    }
    PermissionNote {
        objectName: "calendarNote"
        visible: !holder.model.authorized
        text: holder.model.text
        action: holder.model.action
        onPerformed: holder.model.perform()
    }
}
