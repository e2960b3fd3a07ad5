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
    // The end time goes under the start time where the row has no room for both, "to" before it
    // and the start time moved in by as much, so that the two times line up.
    GridLayout {
        id: times
        readonly property bool wraps: start.implicitWidth + to.implicitWidth + end.implicitWidth + 2 * columnSpacing
                                      > editor.width

        columns: wraps ? 2 : 3
        columnSpacing: 8
        rowSpacing: 8
        Item {
            visible: times.wraps
            Layout.preferredWidth: to.implicitWidth
        }
        ScheduleTimeField {
            id: start
            objectName: "startTime"
            title: editor.texts.from
            hour: editor.model.startHour
            minute: editor.model.startMinute
            onPicked: (hour, minute) => editor.model.setStart(hour, minute)
        }
        VorlanexText {
            id: to
            text: editor.texts.to
            color: editor.ThemeScope.colors.textSecondary
        }
        ScheduleTimeField {
            id: end
            objectName: "endTime"
            title: editor.texts.toField
            hour: editor.model.endHour
            minute: editor.model.endMinute
            onPicked: (hour, minute) => editor.model.setEnd(hour, minute)
        }
    }
    SettingsCaption {
        objectName: "scheduleCaption"
        visible: text !== ""
        text: editor.model.caption
    }
}
