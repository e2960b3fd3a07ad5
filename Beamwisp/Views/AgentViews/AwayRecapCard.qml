pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// What the agents did while the user was away: a header with a dismiss button, one entry per
// agent and a line of facts, on indigo. Nothing once dismissed.
Rectangle {
    id: card
    objectName: "awayRecapCard"
    required property AwayRecapCardModel model

    visible: card.model.visible
    implicitWidth: content.implicitWidth + 16
    implicitHeight: content.implicitHeight + 16
    radius: 8
    color: Qt.rgba(BeamStyle.indigo.r, BeamStyle.indigo.g, BeamStyle.indigo.b, 0.1)
    border.width: card.ThemeScope.increasedContrast ? 1 : 0
    border.color: {
        const ink = card.ThemeScope.colors.text
        return Qt.rgba(ink.r, ink.g, ink.b, 0.45)
    }
    Accessible.role: Accessible.Grouping
    Accessible.name: card.model.accessibleName

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 8
        spacing: 4
        RowLayout {
            spacing: 8
            VorlanexSymbol {
                name: "moon.stars"
                size: 12
                color: BeamStyle.indigo
                Accessible.ignored: true
            }
            VorlanexText {
                Layout.fillWidth: true
                text: card.model.title
                textStyle: "callout"
                font.weight: Font.DemiBold
                tabular: true
                wrapMode: Text.WordWrap
            }
            DismissButton { onClicked: card.model.dismiss() }
        }
        Repeater {
            model: card.model.entries
            ColumnLayout {
                id: entry
                required property var modelData
                Layout.leftMargin: 20
                Layout.fillWidth: true
                spacing: 0
                Accessible.role: Accessible.StaticText
                Accessible.name: entry.modelData.title + ", " + entry.modelData.detail
                VorlanexText {
                    Layout.fillWidth: true
                    text: entry.modelData.title
                    textStyle: "callout"
                    maximumLineCount: 1
                    elide: Text.ElideMiddle
                    Accessible.ignored: true
                }
                VorlanexText {
                    Layout.fillWidth: true
                    text: entry.modelData.detail
                    textStyle: "subheadline"
                    color: entry.modelData.needsYou ? card.ThemeScope.colors.text : card.ThemeScope.colors.textSecondary
                    Accessible.ignored: true
                }
            }
        }
        VorlanexText {
            Layout.leftMargin: 20
            Layout.fillWidth: true
            text: card.model.facts
            textStyle: "subheadline"
            tabular: true
            wrapMode: Text.Wrap
            color: card.ThemeScope.colors.textSecondary
        }
    }
}
