import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// One reason that keeps the computer awake: its icon, its label (on up to two lines, then cut
// short, whole in the tool tip), its end time when it has one, and × to end it. The row lights up under the
// pointer. To assistive technology it is one element with the action "End".
Item {
    id: row
    // A map of "id", "symbol", "appID", "label", "time" and "accessibleValue".
    required property var holder
    signal removeRequested

    readonly property bool hovering: pointer.hovered

    implicitWidth: content.implicitWidth + 16
    implicitHeight: Math.max(28, content.implicitHeight)
    Accessible.role: Accessible.ListItem
    Accessible.name: row.holder.label
    Accessible.description: row.holder.accessibleValue
    Accessible.onPressAction: row.removeRequested()

    HoverHandler {
        id: pointer
    }
    SoftSquircle {
        objectName: "hover"
        anchors.fill: parent
        visible: row.hovering
        radius: 8
        fillColor: SoftGlass.fill(SoftFillRole.Hover, row.ThemeScope.dark, row.ThemeScope.increasedContrast)
    }
    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 8

        HolderIcon {
            symbol: row.holder.symbol
            appID: row.holder.appID
        }
        VorlanexText {
            objectName: "label"
            Layout.fillWidth: true
            Layout.rightMargin: 4
            text: row.holder.label
            textStyle: "callout"
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            TextFit.elides: true
            Accessible.ignored: true
            HoverHandler {
                id: labelPointer
            }
            VorlanexToolTip {
                text: row.holder.label
                visible: labelPointer.hovered
            }
        }
        VorlanexText {
            objectName: "time"
            visible: row.holder.time !== ""
            text: row.holder.time
            textStyle: "subheadline"
            tabular: true
            color: row.ThemeScope.colors.textSecondary
            Accessible.ignored: true
        }
        T.AbstractButton {
            objectName: "remove"
            implicitWidth: 16
            implicitHeight: 16
            hoverEnabled: true
            Accessible.ignored: true
            onClicked: row.removeRequested()
            VorlanexToolTip {
                text: "End This Reason"
                visible: parent.hovered
            }
            contentItem: Item {
                VorlanexSymbol {
                    anchors.centerIn: parent
                    name: "xmark"
                    size: 9
                    color: row.hovering ? row.ThemeScope.colors.text : row.ThemeScope.colors.textSecondary
                }
            }
        }
    }
}
