pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// One process that keeps the computer awake: its icon (or the symbol for what it holds), its name
// and what it does, the assertions in a tooltip, and a button that shows it in the file manager
// when its location is known. Lit while hovered.
Rectangle {
    id: rowView
    objectName: "explainerRow"
    required property ExplainerRowModel row
    readonly property bool hovering: hover.hovered

    implicitWidth: content.implicitWidth + 16
    implicitHeight: Math.max(32, content.implicitHeight)
    radius: 6
    color: {
        const ink = rowView.ThemeScope.colors.text
        return Qt.rgba(ink.r, ink.g, ink.b, rowView.hovering ? 0.06 : 0)
    }

    HoverHandler { id: hover }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 8

        Item {
            Layout.preferredWidth: 16
            Layout.preferredHeight: 16
            AppIconImage {
                anchors.fill: parent
                visible: rowView.row.hasIcon
                image: rowView.row.icon
            }
            VorlanexSymbol {
                anchors.centerIn: parent
                visible: !rowView.row.hasIcon
                size: 12
                name: rowView.row.symbol
                color: rowView.ThemeScope.colors.textSecondary
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            VorlanexToolTip {
                text: rowView.row.toolTip
                visible: texts.hovered && rowView.row.toolTip !== ""
            }
            HoverHandler { id: texts }

            VorlanexText {
                Layout.fillWidth: true
                text: rowView.row.name
                textStyle: "callout"
                maximumLineCount: 1
                elide: Text.ElideMiddle
            }
            VorlanexText {
                Layout.fillWidth: true
                visible: text !== ""
                text: rowView.row.subtitle
                textStyle: "subheadline"
                tabular: true
                maximumLineCount: 1
                elide: Text.ElideRight
                color: rowView.ThemeScope.colors.textSecondary
            }
        }

        T.AbstractButton {
            id: reveal
            objectName: "reveal"
            visible: rowView.row.canReveal
            // A symbol in a frame of 16 by 16, the whole of it the button.
            implicitWidth: 16
            implicitHeight: 16
            padding: 0
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.Button
            Accessible.name: rowView.row.revealName
            VorlanexToolTip {
                text: rowView.row.revealHelp
                visible: parent.hovered
            }
            onClicked: rowView.row.reveal()

            contentItem: VorlanexSymbol {
                size: 10
                name: "magnifyingglass"
                color: rowView.hovering ? rowView.ThemeScope.colors.text : rowView.ThemeScope.colors.textSecondary
            }
        }
    }
}
