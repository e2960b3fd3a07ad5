import QtQuick
import Vorlanex
import Beamwisp

// The heads-up display's card: the amber mark (the symbol, or the wisp without one), then the
// title and, when there is one, the detail, on the glass surface. Read as one element.
BeamGlassSurface {
    id: card
    required property string symbol
    required property string title
    required property string detail

    cornerRadius: 20
    Accessible.role: Accessible.StaticText
    Accessible.name: detail === "" ? title : title + ", " + detail

    Item {
        implicitWidth: row.implicitWidth + 32
        implicitHeight: row.implicitHeight + 24
        width: implicitWidth
        height: implicitHeight

        Row {
            id: row
            x: 16
            y: 12
            spacing: 12
            Item {
                anchors.verticalCenter: parent.verticalCenter
                width: 28
                height: 24
                VorlanexSymbol {
                    objectName: "symbol"
                    anchors.centerIn: parent
                    visible: card.symbol !== ""
                    name: card.symbol
                    size: 20
                    color: BeamStyle.amber
                }
                WispMark {
                    objectName: "wisp"
                    anchors.centerIn: parent
                    visible: card.symbol === ""
                    width: 24
                    height: 24
                    filled: true
                    spread: 1
                    color: BeamStyle.amber
                    Accessible.ignored: true
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                VorlanexText {
                    objectName: "title"
                    textStyle: "headline"
                    text: card.title
                }
                VorlanexText {
                    objectName: "detail"
                    visible: card.detail !== ""
                    textStyle: "callout"
                    text: card.detail
                    color: card.ThemeScope.colors.textSecondary
                }
            }
        }
    }
}
