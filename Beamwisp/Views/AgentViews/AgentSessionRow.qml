pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// One agent session running now: its state symbol, the agent and its folder, and the state.
// One element for screen readers; the working folder is its tooltip.
RowLayout {
    id: row
    required property var session

    spacing: 8
    Accessible.role: Accessible.StaticText
    Accessible.name: session.accessibleName

    Item {
        implicitWidth: 16
        implicitHeight: 16
        Layout.alignment: Qt.AlignVCenter
        VorlanexSymbol {
            anchors.centerIn: parent
            name: row.session.symbol
            size: 12
            color: row.session.tint === "ember" ? BeamStyle.ember : row.ThemeScope.colors.textSecondary
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0
        VorlanexText {
            Layout.fillWidth: true
            text: row.session.name
            elide: Text.ElideRight
            Accessible.ignored: true
        }
        VorlanexText {
            Layout.fillWidth: true
            visible: row.session.folder !== ""
            text: row.session.folder
            textStyle: "footnote"
            color: row.ThemeScope.colors.textSecondary
            elide: Text.ElideMiddle
            maximumLineCount: 1
            Accessible.ignored: true
        }
    }
    VorlanexText {
        Layout.leftMargin: 8
        text: row.session.state
        textStyle: "footnote"
        color: row.ThemeScope.colors.textSecondary
        Accessible.ignored: true
    }
    HoverHandler {
        id: hover
    }
    VorlanexToolTip {
        text: session.help
        visible: hover.hovered
    }
}
