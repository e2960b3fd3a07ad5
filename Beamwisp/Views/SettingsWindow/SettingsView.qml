import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// The settings window's content: the centred tab bar, a divider, and the selected tab's view,
// made anew each time its tab is selected. Ctrl+1 to Ctrl+6 pick a tab, Ctrl+[ and Ctrl+] step,
// and the arrows step while a tab button has focus, which then follows the selection.
Item {
    id: view
    required property SettingsViewModel model

    implicitWidth: 660
    implicitHeight: model.idealHeight
    Component.onCompleted: view.model.appeared()

    function stepBy(delta) {
        let focused = false
        for (let index = 0; index < buttons.count; ++index)
            focused = focused || buttons.itemAt(index).activeFocus
        const target = view.model.step(delta, focused)
        if (target >= 0)
            buttons.itemAt(target).forceActiveFocus(Qt.TabFocusReason)
    }

    Rectangle {
        anchors.fill: parent
        color: view.ThemeScope.colors.background
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            objectName: "tabBar"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            spacing: 4
            Accessible.role: Accessible.PageTabList
            Accessible.name: view.model.accessibleName

            Item {
                Layout.fillWidth: true
            }
            Repeater {
                id: buttons
                model: view.model.tabs
                SettingsTabButton {
                    required property var modelData
                    required property int index
                    objectName: "tab." + modelData.name
                    Layout.minimumWidth: 56
                    title: modelData.title
                    symbol: modelData.symbol
                    selected: index === view.model.tab
                    onClicked: view.model.select(index)
                    Keys.onLeftPressed: view.stepBy(-1)
                    Keys.onRightPressed: view.stepBy(1)
                }
            }
            Item {
                Layout.fillWidth: true
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: view.ThemeScope.colors.separator
        }
        Loader {
            id: content
            objectName: "tabContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: {
                if (!view.model.tabModel)
                    return null
                switch (view.model.tabName) {
                case "general":
                    return general
                case "sessions":
                    return sessions
                case "automation":
                    return automation
                case "safety":
                    return safety
                case "activity":
                    return activity
                case "advanced":
                    return advanced
                default:
                    return null
                }
            }
        }
    }

    Component {
        id: general
        GeneralSettings {
            model: view.model.tabModel
        }
    }
    Component {
        id: sessions
        DurationSettings {
            id: sessionsTab
            model: view.model.tabModel
            Loader {
                Layout.fillWidth: true
                active: !!sessionsTab.model.notifications
                visible: active
                sourceComponent: NotificationSettingsSections {
                    model: sessionsTab.model.notifications
                }
            }
        }
    }
    Component {
        id: automation
        AutomationSettingsView {
            model: view.model.tabModel
        }
    }
    Component {
        id: safety
        SafetySettingsView {
            model: view.model.tabModel
        }
    }
    Component {
        id: activity
        Item {
            ActivitySettingsTab {
                anchors.fill: parent
                anchors.margins: 20
                model: view.model.tabModel
            }
        }
    }
    Component {
        id: advanced
        AdvancedSettingsView {
            model: view.model.tabModel
        }
    }

    Instantiator {
        model: view.model.tabs.length
        delegate: Shortcut {
            required property int index
            sequence: "Ctrl+" + (index + 1)
            onActivated: view.model.select(index)
        }
    }
    Shortcut {
        sequence: "Ctrl+["
        onActivated: view.stepBy(-1)
    }
    Shortcut {
        sequence: "Ctrl+]"
        onActivated: view.stepBy(1)
    }
}
