import QtQuick
import QtQuick.Layouts
import VorlanexUpdates
import Vorlanex
import Beamwisp

// The panel under the status item: the content column chosen from the model's state (notices,
// the safety item, the session block or the duration grid), the update row and the footer. Keys
// typed anywhere in it go to the content model first. The header, the held-by list, the agents
// block and the More section are placed by their owners through the slots.
FocusScope {
    id: panel
    required property PanelContentModel content
    required property SessionRowModel sessionRow
    required property DurationSectionModel durations
    required property DisplayRowModel display
    required property SafetyNoticeModel safety
    property UpdateAvailableModel update: null
    property Component header: null
    property Component agents: null
    property Component holders: null
    property Component more: null
    signal quitRequested

    implicitWidth: 304
    implicitHeight: layout.implicitHeight
    focus: true

    Keys.onPressed: function (event) {
        event.accepted = panel.content.handleKey(event.key, event.text);
    }

    Rectangle {
        anchors.fill: parent
        color: panel.ThemeScope.colors.background
    }
    ColumnLayout {
        id: layout
        width: parent.width
        spacing: 0

        Loader {
            Layout.fillWidth: true
            active: panel.header !== null
            visible: active
            sourceComponent: panel.header
        }
        ColumnLayout {
            objectName: "column"
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 12

            NoticeRow {
                objectName: "refused"
                Layout.fillWidth: true
                visible: panel.content.refusedNotice
                symbol: "exclamationmark.triangle.fill"
                tint: panel.ThemeScope.dark ? "#ff453a" : "#ff3b30"
                title: "The system refused to keep awake"
                detail: "Beamwisp tries again on the next change."
            }
            NoticeRow {
                objectName: "automaticPaused"
                Layout.fillWidth: true
                visible: panel.content.automaticPausedNotice
                symbol: "pause"
                tint: BeamStyle.ember
                title: "Paused until midnight"
                detail: "Rules, apps and agents can't keep this computer awake until then."
                actionTitle: "Resume"
                onActionTriggered: panel.content.resumeAutomatic()
            }
            PausedNotice {
                objectName: "paused"
                Layout.fillWidth: true
                visible: panel.safety.paused
                explanation: panel.safety.explanation
                symbol: panel.safety.symbol
                onResumeRequested: panel.safety.resumeAnyway()
            }
            OverrideNote {
                objectName: "override"
                Layout.fillWidth: true
                visible: panel.safety.overrideShown
                text: panel.safety.overrideText
            }
            Loader {
                Layout.fillWidth: true
                active: panel.agents !== null
                visible: active
                sourceComponent: panel.agents
            }
            Loader {
                Layout.fillWidth: true
                active: panel.holders !== null && panel.content.holderList
                visible: active
                sourceComponent: panel.holders
            }
            SessionRow {
                objectName: "session"
                Layout.fillWidth: true
                visible: panel.content.sessionBlock
                model: panel.sessionRow
            }
            ChangeDurationSection {
                Layout.fillWidth: true
                visible: panel.content.sessionBlock
                model: panel.durations
            }
            BeamGroupWell {
                Layout.fillWidth: true
                visible: panel.content.sessionBlock
                implicitHeight: displayRow.implicitHeight + 12
                DisplayRow {
                    id: displayRow
                    y: 6
                    width: parent.width
                    model: panel.display
                }
            }
            DurationSection {
                objectName: "durations"
                Layout.fillWidth: true
                visible: !panel.content.sessionBlock
                model: panel.durations
            }
            BeamHairline {
                Layout.fillWidth: true
                visible: panel.more !== null
            }
            Loader {
                Layout.fillWidth: true
                active: panel.more !== null
                visible: active
                sourceComponent: panel.more
            }
        }
        Loader {
            Layout.fillWidth: true
            active: panel.update !== null
            visible: active
            sourceComponent: Component {
                PanelUpdateRow {
                    model: panel.update
                }
            }
        }
        BeamHairline {
            Layout.fillWidth: true
        }
        PanelFooter {
            Layout.fillWidth: true
            onQuitRequested: panel.quitRequested()
        }
    }
}
