import QtQuick
import QtQuick.Layouts
import Vorlanex
import VorlanexUpdates
import Beamwisp

// The General tab: appearance, the tray icon, startup, the global shortcuts and updates. A section
// whose model the window does not have stays out.
SettingsForm {
    id: tab
    required property GeneralSettingsModel model

    Loader {
        objectName: "appearance"
        Layout.fillWidth: true
        active: !!tab.model.sections.appearance
        visible: active
        sourceComponent: VorlanexAppearanceSettings {
            model: tab.model.sections.appearance
        }
    }

    SettingsSection {
        objectName: "tray"
        header: "Tray"
        SettingsRow {
            title: "Left-click"
            description: tab.model.leftClickDescription
            VorlanexComboBox {
                objectName: "leftClick"
                model: tab.model.leftClickChoices
                textRole: "label"
                currentIndex: tab.model.leftClickIndex
                Accessible.name: "Left-click"
                onActivated: index => tab.model.chooseLeftClick(index)
            }
        }
        SettingsToggleRow {
            objectName: "showCountdown"
            title: "Show countdown next to the icon"
            setting: tab.model.showCountdown
        }
        // Made only while it shows: a hidden glass segmented control still costs its shapes.
        Loader {
            objectName: "countdownStyle"
            Layout.fillWidth: true
            active: tab.model.showsCountdownPicker
            visible: active
            sourceComponent: SettingsRow {
                title: "Countdown shows"
                // The glass kit's segmented control; a choice goes to the model. (The row is made
                // anew each time it is shown, so it starts from the stored choice.)
                SoftSegmented {
                    objectName: "countdownChoices"
                    readonly property var labels: tab.model.countdownChoices.map(choice => choice.label)
                    options: labels
                    selection: labels[tab.model.countdownIndex]
                    Accessible.name: "Countdown shows"
                    onSelectionChanged: {
                        const index = labels.indexOf(selection)
                        if (index >= 0 && index !== tab.model.countdownIndex)
                            tab.model.chooseCountdownStyle(index)
                    }
                }
            }
        }
    }

    SettingsSection {
        header: "Startup"
        Loader {
            Layout.fillWidth: true
            active: !!tab.model.loginItem
            visible: active
            sourceComponent: LoginItemToggle {
                item: tab.model.loginItem
                title: tab.model.loginTitle
            }
        }
        footerContent: TrailingRow {
            visible: tab.model.canShowWelcome
            LinkButton {
                text: "Show Welcome Window"
                VorlanexToolTip {
                    text: "Where the icon lives, and a starting setup"
                    visible: parent.hovered
                }
                onClicked: tab.model.showWelcomeWindow()
            }
        }
    }

    SettingsSection {
        objectName: "shortcuts"
        header: "Keyboard Shortcuts"
        visible: !!tab.model.sections.toggleShortcut || !!tab.model.sections.panelShortcut
        Loader {
            Layout.fillWidth: true
            active: !!tab.model.sections.toggleShortcut
            visible: active
            sourceComponent: HotKeyRecorder {
                model: tab.model.sections.toggleShortcut
            }
        }
        Loader {
            Layout.fillWidth: true
            active: !!tab.model.sections.panelShortcut
            visible: active
            sourceComponent: HotKeyRecorder {
                model: tab.model.sections.panelShortcut
            }
        }
    }

    Loader {
        objectName: "updates"
        Layout.fillWidth: true
        active: !!tab.model.sections.updates
        visible: active
        sourceComponent: UpdatesSettingsView {
            model: tab.model.sections.updates
        }
    }
}
