import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// The settings window's content: the centred tab bar, a divider, and the selected tab's view,
// made anew each time its tab is selected from its own file, so that opening the window loads
// only the types of the tab it shows. Ctrl+1 to Ctrl+6 pick a tab, Ctrl+[ and Ctrl+] step,
// and the arrows step while a tab button has focus, which then follows the selection.
Item {
    id: view
    required property SettingsViewModel model
    // Each tab's view; a tab without a model shows nothing.
    readonly property var tabFiles: ({
            "general": "GeneralSettings.qml",
            "sessions": "SessionsSettingsTab.qml",
            "automation": "AutomationSettingsView.qml",
            "safety": "SafetySettingsView.qml",
            "activity": "ActivitySettingsPage.qml",
            "advanced": "AdvancedSettingsView.qml"
        })

    implicitWidth: 660
    implicitHeight: model.idealHeight
    Component.onCompleted: {
        view.showTab()
        view.model.appeared()
    }

    function showTab() {
        content.source = ""
        const file = view.model.tabModel ? view.tabFiles[view.model.tabName] : undefined
        if (file)
            content.setSource(file, {
                                  "model": view.model.tabModel
                              })
    }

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
        }
    }

    Connections {
        target: view.model
        function onTabChanged() {
            view.showTab()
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
