import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// The custom-duration field with its "Start" button and the caption that reads the text. It takes
// the keyboard focus when shown; Return starts like the button does.
T.Control {
    id: editor
    padding: 0
    required property CustomEditorModel model
    // Sized by its content and background, as a styled control is.
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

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
