import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// The grid of duration chips that starts a session, then "Until a Time…" and "Custom…", of which
// at most one is open: opening one closes the other.
ColumnLayout {
    id: section
    required property DurationSectionModel model
    property bool showsLabel: true
    property int columns: 4

    spacing: 4

    SectionLabel {
        visible: section.showsLabel
        text: "Keep Awake For"
    }
    BeamGroupWell {
        Layout.fillWidth: true
        Layout.bottomMargin: 4
        radius: 12
        implicitHeight: grid.implicitHeight + 8

        GridLayout {
            id: grid
            x: 4
            y: 4
            width: parent.width - 8
            columns: section.columns
            rowSpacing: 2
            columnSpacing: 2
            Repeater {
                model: section.model.chips
                delegate: PresetSegmentButton {
                    required property var modelData
                    required property int index
                    objectName: "chip"
                    Layout.fillWidth: true
                    Layout.minimumWidth: 10
                    Layout.preferredWidth: 10
                    text: modelData.title
                    selected: modelData.selected
                    Accessible.name: modelData.accessibleLabel
                    VorlanexToolTip {
                        text: modelData.help
                        visible: parent.hovered
                    }
                    onClicked: section.model.pick(index)
                }
            }
        }
    }
    DisclosureRow {
        objectName: "until"
        Layout.fillWidth: true
        title: "Until a Time…"
        symbol: "clock"
        isOpen: section.model.focus === "until"
        onToggleRequested: section.model.setEditorOpen("until", !isOpen)
        content: Component {
            UntilEditor {
                model: section.model.untilEditor
            }
        }
    }
    DisclosureRow {
        objectName: "custom"
        Layout.fillWidth: true
        title: "Custom…"
        symbol: "clock"
        isOpen: section.model.focus === "custom"
        onToggleRequested: section.model.setEditorOpen("custom", !isOpen)
        content: Component {
            CustomEditor {
                model: section.model.customEditor
            }
        }
    }
}
