pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// The status icon's four states side by side, each with its caption; the state the icon shows now
// sits on a faint indigo wash with its caption in the primary colour.
RowLayout {
    id: legend
    required property var cells  // {state, caption, current}, as the page's model lists them

    spacing: 4

    Repeater {
        model: legend.cells
        Item {
            id: cell
            required property var modelData
            readonly property bool current: modelData.current

            objectName: "legend." + modelData.state
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            implicitHeight: stack.implicitHeight + 16
            Accessible.role: Accessible.StaticText
            Accessible.name: modelData.caption
            Accessible.selected: current
            Accessible.selectable: true

            Rectangle {
                objectName: "wash"
                anchors.fill: parent
                radius: 8
                color: cell.current ? Qt.rgba(BeamStyle.indigo.r, BeamStyle.indigo.g, BeamStyle.indigo.b, 0.14) : "transparent"
            }
            Column {
                id: stack
                anchors.centerIn: parent
                width: parent.width
                spacing: 4
                MenuBarIconMark {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 28
                    height: 22
                    iconState: cell.modelData.state
                    color: cell.ThemeScope.colors.text
                }
                VorlanexText {
                    objectName: "caption"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: cell.modelData.caption
                    textStyle: "subheadline"
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: cell.current ? cell.ThemeScope.colors.text : cell.ThemeScope.colors.textSecondary
                    Accessible.ignored: true
                }
            }
        }
    }
}
