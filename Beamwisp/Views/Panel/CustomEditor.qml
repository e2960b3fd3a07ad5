import QtQuick
import QtQuick.Controls as QQC2
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// The custom-duration field with its "Start" button and the caption that reads the text. It takes
// the keyboard focus when shown; Return starts like the button does.
QQC2.Control {
    id: editor
    padding: 0
    required property CustomEditorModel model

    contentItem: ColumnLayout {
        spacing: 8

        RowLayout {
            spacing: 8
            VorlanexTextField {
                id: field
                objectName: "field"
                Layout.fillWidth: true
                placeholderText: "1h 30m"
                text: editor.model.text
                onTextEdited: editor.model.text = text
                onAccepted: editor.model.submit()
                Accessible.name: "Custom Duration"
                Component.onCompleted: forceActiveFocus()
            }
            VorlanexButton {
                objectName: "start"
                text: "Start"
                enabled: editor.model.canStart
                onClicked: editor.model.submit()
            }
        }
        CaptionLabel {
            Layout.fillWidth: true
            text: editor.model.caption
            showsIcon: editor.model.invalid
        }
    }
}
