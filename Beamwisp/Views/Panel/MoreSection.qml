import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// The panel's last block, opened and closed by its header: the display switch while no session
// runs, "End When Screen Locks", and what else keeps the computer awake.
ColumnLayout {
    id: section
    objectName: "moreSection"
    required property MoreSectionModel model
    required property DisplayRowModel display
    // The explainer's section; absent: none is shown.
    property ExplainerSectionModel explainer: null
    property bool isOpen: false
    signal toggleRequested

    spacing: 8

    DisclosureHeader {
        objectName: "header"
        Layout.fillWidth: true
        title: section.model.title
        symbol: "ellipsis.circle"
        isOpen: section.isOpen
        onToggleRequested: section.toggleRequested()
    }
    Loader {
        objectName: "content"
        Layout.fillWidth: true
        active: section.isOpen
        visible: active
        sourceComponent: Component {
            ColumnLayout {
                spacing: 8
                BeamGroupWell {
                    Layout.fillWidth: true
                    implicitHeight: well.implicitHeight
                    ColumnLayout {
                        id: well
                        width: parent.width
                        spacing: 0
                        DisplayRow {
                            objectName: "displayRow"
                            Layout.fillWidth: true
                            Layout.topMargin: 6
                            Layout.bottomMargin: 6
                            visible: section.model.displayRowShown
                            model: section.display
                        }
                        BeamHairline {
                            Layout.fillWidth: true
                            Layout.leftMargin: 32
                            visible: section.model.displayRowShown
                        }
                        ToggleRow {
                            objectName: "endOnLock"
                            Layout.fillWidth: true
                            Layout.topMargin: 6
                            Layout.bottomMargin: 6
                            symbol: "lock"
                            title: "End When Screen Locks"
                            help: "Ends your session when the screen locks."
                            checked: section.model.endOnLock
                            onToggled: on => section.model.endOnLock = on
                        }
                    }
                }
                Loader {
                    Layout.fillWidth: true
                    active: section.explainer !== null
                    visible: active
                    sourceComponent: Component {
                        ExplainerSection {
                            model: section.explainer
                        }
                    }
                }
            }
        }
        NumberAnimation on opacity {
            from: 0
            to: 1
            duration: section.ThemeScope.reduceMotion ? 0 : 200
        }
    }
}
