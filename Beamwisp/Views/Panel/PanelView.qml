import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import VorlanexUpdates
import Vorlanex
import Beamwisp

// The panel under the status item: the header, the content column chosen from the model's state
// (the away recap, notices, the automatic-mode switch, the safety item, the agents block, the
// held-by list, the session block or the duration grid, the More section), the update row and the
// footer. Keys typed anywhere in it go to the content model first. A section whose model is not
// given is left out; a section is made only while it shows, so that an opening makes no more than
// it draws. Given less height than it asks for, the panel keeps its header and its foot (the update
// row and the footer) in view and scrolls the content column between them, by the wheel, the
// arrow, page, Home and End keys, and to the control that takes the keyboard focus.
FocusScope {
    id: panel
    required property PanelContentModel content
    required property SessionRowModel sessionRow
    required property DurationSectionModel durations
    required property DisplayRowModel display
    required property SafetyNoticeModel safety
    property UpdateAvailableModel update: null
    property PanelHeaderModel header: null
    property AwayRecapCardModel awayRecap: null
    property AutomationSwitchModel automation: null
    property var agentLines: null  // an AgentLinesSectionModel
    property HolderListModel holders: null
    property MoreSectionModel more: null
    property ExplainerSectionModel explainer: null
    signal settingsRequested
    signal quitRequested

    // The item with the keyboard focus, which the content scrolls to.
    readonly property Item focused: Window.activeFocusItem

    implicitWidth: 304
    implicitHeight: top.implicitHeight + contentArea.implicitHeight + foot.implicitHeight
    focus: true

    Keys.onPressed: function (event) {
        event.accepted = panel.content.handleKey(event.key, event.text);
        if (event.accepted)
            return;
        const to = scrolling.offsetForKey(event.key, event.modifiers, scroller.contentY, scroller.height,
                                          scroller.contentHeight);
        event.accepted = to !== undefined;
        if (event.accepted)
            scroller.contentY = to;
    }
    onFocusedChanged: {
        let inside = false;
        for (let item = panel.focused; item && !inside; item = item.parent)
            inside = item === scroller.contentItem;
        if (!inside)
            return;
        const top = panel.focused.mapToItem(scroller.contentItem, 0, 0).y;
        scroller.contentY = scrolling.offsetRevealing(top, top + panel.focused.height, scroller.contentY,
                                                      scroller.height, scroller.contentHeight);
    }

    PanelScroll {
        id: scrolling
    }
    Rectangle {
        anchors.fill: parent
        color: panel.ThemeScope.colors.background
    }
    // Columns, not layouts, around the content's layout: nested layouts miss a change of their
    // children's heights here (an editor or More opening), which a column follows.
    Column {
        id: top
        width: parent.width
        z: 1

        Loader {
            width: parent.width
            active: panel.header !== null
            visible: active
            sourceComponent: Component {
                PanelHeader {
                    model: panel.header
                }
            }
        }
    }
    Flickable {
        id: scroller
        objectName: "scroller"
        y: top.height
        width: parent.width
        height: Math.max(0, panel.height - top.height - foot.height)
        contentWidth: width
        contentHeight: contentArea.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // Shown while anything is left out, so that the panel says it scrolls.
        T.ScrollBar.vertical: VorlanexScrollBar {
            policy: scroller.contentHeight > scroller.height ? T.ScrollBar.AlwaysOn : T.ScrollBar.AsNeeded
        }

        Item {
            id: contentArea
            width: scroller.width
            implicitHeight: column.implicitHeight + 24
            ColumnLayout {
                id: column
                objectName: "column"
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 12

                Loader {
                    Layout.fillWidth: true
                    active: panel.awayRecap !== null && panel.awayRecap.visible
                    visible: active
                    sourceComponent: Component {
                        AwayRecapCard {
                            model: panel.awayRecap
                        }
                    }
                }
                Loader {
                    Layout.fillWidth: true
                    active: panel.content.refusedNotice
                    visible: active
                    sourceComponent: Component {
                        NoticeRow {
                            objectName: "refused"
                            symbol: "exclamationmark.triangle.fill"
                            tint: panel.ThemeScope.dark ? "#ff453a" : "#ff3b30"
                            title: "The system refused to keep awake"
                            detail: "Beamwisp tries again on the next change."
                        }
                    }
                }
                Loader {
                    Layout.fillWidth: true
                    active: panel.automation !== null && panel.content.automationSwitch
                    visible: active
                    sourceComponent: Component {
                        AutomationSwitch {
                            model: panel.automation
                        }
                    }
                }
                Loader {
                    Layout.fillWidth: true
                    active: panel.content.automaticPausedNotice
                    visible: active
                    sourceComponent: Component {
                        NoticeRow {
                            objectName: "automaticPaused"
                            symbol: "pause"
                            tint: BeamStyle.ember
                            title: "Paused until midnight"
                            detail: "Rules, apps and agents can't keep this computer awake until then."
                            actionTitle: "Resume"
                            onActionTriggered: panel.content.resumeAutomatic()
                        }
                    }
                }
                Loader {
                    Layout.fillWidth: true
                    active: panel.safety.paused
                    visible: active
                    sourceComponent: Component {
                        PausedNotice {
                            objectName: "paused"
                            explanation: panel.safety.explanation
                            symbol: panel.safety.symbol
                            onResumeRequested: panel.safety.resumeAnyway()
                        }
                    }
                }
                Loader {
                    Layout.fillWidth: true
                    active: panel.safety.overrideShown
                    visible: active
                    sourceComponent: Component {
                        OverrideNote {
                            objectName: "override"
                            text: panel.safety.overrideText
                        }
                    }
                }
                Loader {
                    Layout.fillWidth: true
                    active: panel.agentLines !== null && panel.agentLines.visible
                    visible: active
                    sourceComponent: Component {
                        AgentLinesSection {
                            model: panel.agentLines
                        }
                    }
                }
                Loader {
                    Layout.fillWidth: true
                    active: panel.holders !== null && panel.content.holderList
                    visible: active
                    sourceComponent: Component {
                        HolderList {
                            model: panel.holders
                        }
                    }
                }
                Loader {
                    Layout.fillWidth: true
                    active: panel.content.sessionBlock
                    visible: active
                    sourceComponent: Component {
                        SessionRow {
                            objectName: "session"
                            model: panel.sessionRow
                        }
                    }
                }
                Loader {
                    Layout.fillWidth: true
                    active: panel.content.sessionBlock
                    visible: active
                    sourceComponent: Component {
                        ChangeDurationSection {
                            model: panel.durations
                        }
                    }
                }
                Loader {
                    Layout.fillWidth: true
                    active: panel.content.sessionBlock
                    visible: active
                    sourceComponent: Component {
                        BeamGroupWell {
                            implicitHeight: displayRow.implicitHeight + 12
                            DisplayRow {
                                id: displayRow
                                y: 6
                                width: parent.width
                                model: panel.display
                            }
                        }
                    }
                }
                Loader {
                    Layout.fillWidth: true
                    active: !panel.content.sessionBlock
                    visible: active
                    sourceComponent: Component {
                        DurationSection {
                            objectName: "durations"
                            model: panel.durations
                        }
                    }
                }
                BeamHairline {
                    Layout.fillWidth: true
                    visible: panel.more !== null
                }
                Loader {
                    Layout.fillWidth: true
                    active: panel.more !== null
                    visible: active
                    sourceComponent: Component {
                        MoreSection {
                            model: panel.more
                            display: panel.display
                            explainer: panel.explainer
                            isOpen: panel.content.moreOpen
                            onToggleRequested: panel.content.moreOpen = !panel.content.moreOpen
                        }
                    }
                }
            }
        }
    }
    Column {
        id: foot
        y: panel.height - height
        width: parent.width
        z: 1

        Loader {
            width: parent.width
            active: panel.update !== null
            visible: active
            sourceComponent: Component {
                PanelUpdateRow {
                    model: panel.update
                }
            }
        }
        BeamHairline {
            width: parent.width
        }
        PanelFooter {
            width: parent.width
            onSettingsRequested: panel.settingsRequested()
            onQuitRequested: panel.quitRequested()
        }
    }
}
