pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Beamwisp

// The panel's agents block: the heading, a highlighted row for each agent that needs the user and
// a compact line for every other live session. Nothing while agents are off or none is live.
ColumnLayout {
    id: block
    objectName: "agentLinesSection"
    required property var model  // an AgentLinesSectionModel

    visible: block.model.visible
    spacing: 4

    SectionLabel { text: "Agents" }
    Repeater {
        model: block.model.needsYou
        NeedsYouRow {
            required property var modelData
            Layout.fillWidth: true
            row: modelData
            onShowClicked: block.model.showTerminal(modelData.pid)
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0
        Repeater {
            model: block.model.lines
            AgentLineRow {
                required property var modelData
                Layout.fillWidth: true
                line: modelData
                onEndClicked: block.model.end(modelData.id)
            }
        }
    }
}
