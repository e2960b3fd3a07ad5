import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// The end-time picker: hours and minutes (with AM and PM where the locale writes them), "Start",
// and the caption that names the end ("Until 18:00 tomorrow"). Return starts too.
T.Control {
    id: editor
    padding: 0
    required property UntilEditorModel model
    // Sized by its content and background, as a styled control is.
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    // "Start" sits beside the time while there is room for it there, else at the end of the
    // caption's line.
    contentItem: ColumnLayout {
        id: column
        readonly property bool roomy: hour.implicitWidth + minute.implicitWidth + start.implicitWidth + 2 * time.spacing
                                      <= width
        spacing: 8
        Keys.onReturnPressed: editor.model.start()

        RowLayout {
            id: time
            spacing: 4
            Accessible.name: "End Time"
            VorlanexSpinBox {
                id: hour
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
                id: minute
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
        }
        RowLayout {
            id: captionLine
            spacing: 4
            VorlanexText {
                objectName: "caption"
                Layout.fillWidth: true
                text: editor.model.caption
                textStyle: "subheadline"
                wrapMode: Text.WordWrap
                color: editor.ThemeScope.colors.textSecondary
            }
        }
        VorlanexButton {
            id: start
            objectName: "start"
            parent: column.roomy ? time : captionLine
            text: "Start"
            onClicked: editor.model.start()
        }
    }
}
