import QtQuick
import QtQuick.Controls as QQC2
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// The Advanced tab: drives, the command-line tool, the settings file and resetting every
// preference after a confirmation, one scrolling form.
SettingsForm {
    id: tab
    required property AdvancedSettingsModel model

    Loader {
        Layout.fillWidth: true
        active: !!tab.model.drives
        visible: active
        sourceComponent: DriveKeepAliveSection {
            model: tab.model.drives
        }
    }
    Loader {
        objectName: "commandLineSection"
        Layout.fillWidth: true
        active: !!tab.model.commandLine
        visible: active
        sourceComponent: CommandLineSection {
            model: tab.model.commandLine
        }
    }
    Loader {
        Layout.fillWidth: true
        active: !!tab.model.backup
        visible: active
        sourceComponent: BackupSettingsSection {
            model: tab.model.backup
        }
    }
    SettingsSection {
        objectName: "reset"
        SettingsRow {
            title: tab.model.resetTitle
            description: tab.model.resetCaption
            VorlanexButton {
                objectName: "resetButton"
                text: tab.model.resetButton
                onClicked: tab.model.askToReset()
            }
        }
    }

    VorlanexDialog {
        id: confirmation
        objectName: "resetConfirmation"
        parent: QQC2.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        // Takes the keyboard while open: Escape closes it, Return answers it.
        focus: true
        onOpened: contentItem.forceActiveFocus()
        visible: tab.model.confirming
        title: tab.model.confirmTitle
        padding: 16
        closePolicy: QQC2.Popup.CloseOnEscape
        onClosed: tab.model.cancelReset()
        contentItem: Item {
            implicitWidth: 360
            implicitHeight: message.implicitHeight
            VorlanexText {
                id: message
                width: parent.width
                text: tab.model.confirmMessage
                wrapMode: Text.Wrap
            }
        }
        footer: VorlanexDialogButtonBox {
            VorlanexButton {
                objectName: "cancelReset"
                text: "Cancel"
                QQC2.DialogButtonBox.buttonRole: QQC2.DialogButtonBox.RejectRole
            }
            VorlanexButton {
                objectName: "confirmReset"
                text: tab.model.confirmAction
                QQC2.DialogButtonBox.buttonRole: QQC2.DialogButtonBox.DestructiveRole
                onClicked: tab.model.resetAllSettings()
            }
        }
        onRejected: tab.model.cancelReset()
    }
}
