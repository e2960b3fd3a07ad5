import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// The band at the top of the panel, always drawn dark on the night colour (its switch too): the night-light mark
// for the state, the title and subtitle, and the switch of the user's own session. The mark
// pulses once each time the model says so.
Rectangle {
    id: header
    objectName: "panelHeader"
    required property PanelHeaderModel model

    readonly property bool reduceMotion: ThemeScope.reduceMotion
    readonly property bool increasedContrast: ThemeScope.increasedContrast
    // The brightening and growth of the pulse, 0 at rest and 1 at its height.
    property real phase: 0

    implicitWidth: row.implicitWidth + 32
    implicitHeight: row.implicitHeight + 24
    color: BeamStyle.night(increasedContrast)
    Accessible.role: Accessible.Grouping

    Binding {
        target: header.model
        property: "reduceMotion"
        value: header.reduceMotion
    }
    Connections {
        target: header.model
        function onPulseChanged() {
            pulse.restart();
        }
    }
    SequentialAnimation {
        id: pulse
        NumberAnimation {
            target: header
            property: "phase"
            to: 1
            duration: 300
            easing.type: Easing.InOutQuad
        }
        NumberAnimation {
            target: header
            property: "phase"
            to: 0
            duration: 300
            easing.type: Easing.InOutQuad
        }
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 12
        anchors.bottomMargin: 12
        spacing: 12

        Item {
            objectName: "mark"
            implicitWidth: 44
            implicitHeight: 44
            scale: 1 + 0.06 * header.phase
            Accessible.ignored: true
            NightLightMark {
                id: mark
                anchors.fill: parent
                iconState: header.model.iconState
                beam: header.model.beam
                wispColor: header.model.wispColor
                lampColor: header.model.lampColor
                Behavior on beam {
                    enabled: !header.reduceMotion
                    NumberAnimation {
                        duration: 400
                        easing.type: Easing.OutQuad
                    }
                }
                Behavior on wispColor {
                    enabled: !header.reduceMotion
                    ColorAnimation {
                        duration: 400
                        easing.type: Easing.OutQuad
                    }
                }
                Behavior on lampColor {
                    enabled: !header.reduceMotion
                    ColorAnimation {
                        duration: 400
                        easing.type: Easing.OutQuad
                    }
                }
            }
            // The same mark a little brighter, shown as far as the pulse has come.
            NightLightMark {
                anchors.fill: parent
                visible: header.phase > 0
                opacity: header.phase
                iconState: mark.iconState
                beam: mark.beam
                wispColor: Qt.lighter(mark.wispColor, 1.2)
                lampColor: Qt.lighter(mark.lampColor, 1.2)
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            VorlanexText {
                objectName: "title"
                Layout.fillWidth: true
                text: header.model.title
                textStyle: "title3"
                color: "white"
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
            }
            VorlanexText {
                objectName: "subtitle"
                Layout.fillWidth: true
                text: header.model.subtitle
                textStyle: "callout"
                color: Qt.rgba(1, 1, 1, header.increasedContrast ? 0.95 : 0.72)
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                // At most two lines of reasons, whose labels can be any length.
                TextFit.elides: true
            }
        }
        BeamSwitch {
            id: sessionSwitch
            objectName: "switch"
            tint: BeamStyle.ember
            onDark: true
            checked: header.model.switchOn
            opacity: header.model.switchOpacity(header.increasedContrast)
            text: header.model.switchLabel
            Accessible.name: header.model.switchLabel
            Accessible.description: header.model.switchHelp
            onToggled: {
                header.model.switchOn = sessionSwitch.checked;
                sessionSwitch.checked = Qt.binding(() => header.model.switchOn);
            }
            VorlanexToolTip {
                text: header.model.switchHelp
                visible: parent.hovered
            }
        }
    }
}
