import QtQuick
import QtQuick.Controls as QQC2
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// The end-time picker: hours and minutes (with AM and PM where the locale writes them), "Start",
// and the caption that names the end ("Until 18:00 tomorrow"). Return starts too.
QQC2.Control {
    id: editor
    padding: 0
    required property UntilEditorModel model

    contentItem: ColumnLayout {
        spacing: 8
        Keys.onReturnPressed: editor.model.start()

        // Tight enough for the panel's width with the settings' spin boxes.
        RowLayout {
            spacing: 4
            Accessible.name: "End Time"
            VorlanexSpinBox {
                objectName: "hour"
                readonly property bool twelve: editor.model.twelveHour
                from: 0
                to: 23
                wrap: true
                editable: false
                value: editor.model.hour
                onValueModified: editor.model.hour = value
                textFromValue: function (hour) {
                    if (!twelve)
                        return String(hour).padStart(2, "0");
                    return String(hour % 12 === 0 ? 12 : hour % 12) + (hour < 12 ? " AM" : " PM");
                }
                Accessible.name: "Hour"
            }
            VorlanexSpinBox {
                objectName: "minute"
                from: 0
                to: 59
                wrap: true
                editable: false
                value: editor.model.minute
                onValueModified: editor.model.minute = value
                textFromValue: function (minute) {
                    return String(minute).padStart(2, "0");
                }
                Accessible.name: "Minute"
            }
            Item {
                Layout.fillWidth: true
            }
            VorlanexButton {
                objectName: "start"
                text: "Start"
                onClicked: editor.model.start()
            }
        }
        VorlanexText {
            objectName: "caption"
            text: editor.model.caption
            textStyle: "subheadline"
            color: editor.ThemeScope.colors.textSecondary
        }
    }
}
