import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// The state is paused for safety: why, and "Resume Anyway (30 min)", on an amber wash.
Item {
    id: notice
    required property string explanation
    required property string symbol
    signal resumeRequested

    implicitWidth: column.implicitWidth + 24
    implicitHeight: column.implicitHeight + 24

    SoftSquircle {
        anchors.fill: parent
        radius: 8
        fillColor: Qt.rgba(BeamStyle.amber.r, BeamStyle.amber.g, BeamStyle.amber.b, 0.14)
    }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            VorlanexSymbol {
                Layout.alignment: Qt.AlignTop
                name: notice.symbol
                size: 13
                color: BeamStyle.ember
                Accessible.ignored: true
            }
            VorlanexText {
                Layout.fillWidth: true
                text: notice.explanation
                textStyle: "callout"
                wrapMode: Text.WordWrap
            }
        }
        VorlanexButton {
            objectName: "resume"
            text: "Resume Anyway (30 min)"
            onClicked: notice.resumeRequested()
        }
    }
}
