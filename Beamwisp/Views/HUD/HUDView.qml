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

    // Laid out by bindings, not positioners, so that its size is known as soon as its texts are set.
    Item {
        id: body
        readonly property real textWidth: Math.max(title.implicitWidth, detail.visible ? detail.implicitWidth : 0)
        readonly property real textHeight: title.implicitHeight + (detail.visible ? 2 + detail.implicitHeight : 0)
        readonly property real contentHeight: Math.max(mark.height, textHeight)

        implicitWidth: 16 + mark.width + 12 + textWidth + 16
        implicitHeight: 12 + contentHeight + 12
        width: implicitWidth
        height: implicitHeight

        Item {
            id: mark
            x: 16
            y: 12 + (body.contentHeight - height) / 2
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
        VorlanexText {
            id: title
            objectName: "title"
            x: mark.x + mark.width + 12
            y: 12 + (body.contentHeight - body.textHeight) / 2
            textStyle: "headline"
            text: card.title
        }
        VorlanexText {
            id: detail
            objectName: "detail"
            x: title.x
            y: title.y + title.implicitHeight + 2
            visible: card.detail !== ""
            textStyle: "callout"
            text: card.detail
            color: card.ThemeScope.colors.textSecondary
        }
    }
}
