import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// An agent that needs the user: its name and what it asks, on amber, with a button that brings
// its terminal to the front.
Rectangle {
    id: needsYou
    objectName: "needsYouRow"
    required property var row  // "title", "detail", "showHelp"
    signal showClicked()

    implicitWidth: content.implicitWidth + 16
    implicitHeight: content.implicitHeight + 16
    radius: 8
    color: Qt.rgba(BeamStyle.amber.r, BeamStyle.amber.g, BeamStyle.amber.b, 0.16)
    border.width: needsYou.ThemeScope.increasedContrast ? 1 : 0
    border.color: {
        const ink = needsYou.ThemeScope.colors.text
        return Qt.rgba(ink.r, ink.g, ink.b, 0.45)
    }
    Accessible.role: Accessible.Grouping
    Accessible.name: needsYou.row.title + (needsYou.row.detail !== "" ? ", " + needsYou.row.detail : "")
    Accessible.onPressAction: needsYou.showClicked()

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8
        VorlanexSymbol {
            Layout.preferredWidth: 16
            name: "exclamationmark.bubble.fill"
            size: 13
            color: BeamStyle.ember
            Accessible.ignored: true
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1
            VorlanexText {
                Layout.fillWidth: true
                text: needsYou.row.title
                textStyle: "callout"
                font.weight: Font.Medium
                Accessible.ignored: true
            }
            VorlanexText {
                Layout.fillWidth: true
                visible: needsYou.row.detail !== ""
                text: needsYou.row.detail
                textStyle: "subheadline"
                color: needsYou.ThemeScope.colors.textSecondary
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                TextFit.elides: true
                Accessible.ignored: true
            }
        }
        VorlanexButton {
            objectName: "show"
            text: "Show"
            VorlanexToolTip {
                text: needsYou.row.showHelp
                visible: parent.hovered
            }
            onClicked: needsYou.showClicked()
        }
    }
}
