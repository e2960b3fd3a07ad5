pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// A schedule's weekdays, in the order of the user's week, its start and end times, and a caption
// for a window that runs overnight or all day.
ColumnLayout {
    id: editor
    required property ScheduleEditorModel model

    readonly property var texts: model.texts

    Layout.fillWidth: true
    spacing: 8

    RowLayout {
        spacing: 4
        Repeater {
            model: editor.model.days
            delegate: DayToggle {
                required property var modelData
                symbol: modelData.symbol
                name: modelData.name
                isOn: modelData.on
                onToggled: on => editor.model.setDay(modelData.weekday, on)
            }
        }
    }
    // The end time goes under the start time where the row has no room for both.
    Flow {
        Layout.fillWidth: true
        spacing: 8
        ScheduleTimeField {
            objectName: "startTime"
            title: editor.texts.from
            hour: editor.model.startHour
            minute: editor.model.startMinute
            onPicked: (hour, minute) => editor.model.setStart(hour, minute)
        }
        Row {
            spacing: 8
            VorlanexText {
                anchors.verticalCenter: parent.verticalCenter
                text: editor.texts.to
                color: editor.ThemeScope.colors.textSecondary
            }
            ScheduleTimeField {
                objectName: "endTime"
                title: editor.texts.toField
                hour: editor.model.endHour
                minute: editor.model.endMinute
                onPicked: (hour, minute) => editor.model.setEnd(hour, minute)
            }
        }
    }
    SettingsCaption {
        objectName: "scheduleCaption"
        visible: text !== ""
        text: editor.model.caption
    }
}
