import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// One live agent session: its activity dot, its live line, until when it keeps the computer awake
// (or that it is only tracked) and, while it holds the computer awake, a button that lets it sleep.
Rectangle {
    id: agentLine
    objectName: "agentLineRow"
    required property var line  // a line of AgentLinesSectionModel
    signal endClicked()
    readonly property bool hovering: hover.hovered

    implicitWidth: content.implicitWidth + 16
    implicitHeight: Math.max(28, content.implicitHeight)
    radius: 8
    color: {
        const ink = agentLine.ThemeScope.colors.text
        return Qt.rgba(ink.r, ink.g, ink.b, agentLine.hovering ? 0.06 : 0)
    }
    Accessible.role: Accessible.StaticText
    Accessible.name: agentLine.line.liveLine
    Accessible.description: agentLine.line.accessibleValue

    HoverHandler { id: hover }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 8
        VorlanexSymbol {
            Layout.preferredWidth: 16
            name: agentLine.line.working ? "circle.fill" : "circle"
            size: 7
            color: agentLine.line.working ? BeamStyle.ember : agentLine.ThemeScope.colors.textSecondary
            Accessible.ignored: true
        }
        VorlanexText {
            Layout.fillWidth: true
            text: agentLine.line.liveLine
            textStyle: "callout"
            maximumLineCount: 1
            elide: Text.ElideMiddle
            TextFit.elides: true
            VorlanexToolTip {
                text: agentLine.line.help
                visible: texts.hovered
            }
            HoverHandler { id: texts }
            Accessible.ignored: true
        }
        VorlanexText {
            visible: text !== ""
            text: agentLine.line.status
            textStyle: "subheadline"
            tabular: true
            color: agentLine.ThemeScope.colors.textSecondary
            Accessible.ignored: true
        }
        T.AbstractButton {
            id: endButton
            objectName: "end"
            visible: agentLine.line.canEnd
            implicitWidth: 16
            implicitHeight: 16
            Accessible.role: Accessible.Button
            Accessible.name: "End"
            VorlanexToolTip {
                text: "Let the Computer Sleep Despite This Agent"
                visible: parent.hovered
            }
            onClicked: agentLine.endClicked()
            contentItem: VorlanexSymbol {
                name: "xmark"
                size: 9
                color: agentLine.hovering ? agentLine.ThemeScope.colors.text : agentLine.ThemeScope.colors.textSecondary
            }
        }
    }
}
