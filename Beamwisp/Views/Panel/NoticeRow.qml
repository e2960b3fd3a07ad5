import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// A notice of the panel: a tinted symbol, a title and an optional detail, an optional button, on
// a faint wash of the tint; with increased contrast the wash gets a border.
Item {
    id: notice
    required property string symbol
    required property color tint
    required property string title
    property string detail: ""
    property string actionTitle: ""
    signal actionTriggered

    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 16

    SoftSquircle {
        objectName: "wash"
        anchors.fill: parent
        radius: 8
        fillColor: Qt.rgba(notice.tint.r, notice.tint.g, notice.tint.b, 0.12)
    }
    SoftSquircle {
        objectName: "border"
        anchors.fill: parent
        visible: notice.ThemeScope.increasedContrast
        radius: 8
        inset: 0.5
        strokeColor: Qt.rgba(notice.ThemeScope.colors.text.r, notice.ThemeScope.colors.text.g,
                             notice.ThemeScope.colors.text.b, 0.45)
        strokeWidth: 1
    }
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8
        Item {
            implicitWidth: 16
            implicitHeight: 16
            VorlanexSymbol {
                anchors.centerIn: parent
                name: notice.symbol
                size: 13
                color: notice.tint
                Accessible.ignored: true
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1
            Accessible.role: Accessible.StaticText
            Accessible.name: notice.detail === "" ? notice.title : notice.title + ", " + notice.detail
            VorlanexText {
                Layout.fillWidth: true
                text: notice.title
                textStyle: "callout"
                font.weight: Font.Medium
                wrapMode: Text.WordWrap
            }
            VorlanexText {
                Layout.fillWidth: true
                visible: notice.detail !== ""
                text: notice.detail
                textStyle: "subheadline"
                color: notice.ThemeScope.colors.textSecondary
                wrapMode: Text.WordWrap
            }
        }
        VorlanexButton {
            objectName: "action"
            visible: notice.actionTitle !== ""
            text: notice.actionTitle
            onClicked: notice.actionTriggered()
        }
    }
}
