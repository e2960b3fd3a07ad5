import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// The running manual session: its remaining time and end, then its chips: "Stop In" for an
// untimed session or the chips that lengthen a timed one, and "Stop", in a well that answers the
// pointer.
BeamGroupWell {
    id: well
    required property SessionRowModel model

    radius: 12
    hoverable: true
    implicitWidth: row.implicitWidth + 12
    implicitHeight: row.implicitHeight + 8

    RowLayout {
        id: row
        x: 8
        y: 4
        width: well.width - 12
        height: well.height - 8
        spacing: 8

        SessionRowLabel {
            objectName: "label"
            Layout.fillWidth: true
            primary: well.model.primary
            secondary: well.model.secondary
            accessibleLabel: well.model.accessibleLabel
        }
        RowLayout {
            spacing: 4
            StopInMenu {
                objectName: "stopIn"
                visible: !well.model.timed
                model: well.model
            }
            Repeater {
                model: well.model.timed ? well.model.extendChips : []
                delegate: ChipButton {
                    required property var modelData
                    objectName: "extend"
                    text: modelData.title
                    compact: true
                    Accessible.name: modelData.help
                    VorlanexToolTip {
                        text: modelData.help
                        visible: parent.hovering
                    }
                    onClicked: well.model.extend(modelData.minutes)
                }
            }
            ChipButton {
                objectName: "stop"
                text: "Stop"
                compact: true
                Accessible.name: "Stop Your Session"
                VorlanexToolTip {
                    text: "Stop your session"
                    visible: parent.hovering
                }
                onClicked: well.model.stop()
            }
        }
    }
}
