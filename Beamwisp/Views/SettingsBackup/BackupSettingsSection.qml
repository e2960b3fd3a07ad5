pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as QQC2
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// The settings-file row: Import… and Export…, the last result in place of the description, the
// review of a file before it is imported and the alert of one that cannot be.
SettingsSection {
    id: section
    objectName: "backup"
    required property BackupSettingsSectionModel model

    SettingsRow {
        title: section.model.title
        description: section.model.description
        VorlanexButton {
            objectName: "importButton"
            text: section.model.importTitle
            onClicked: section.model.importSettings()
        }
        VorlanexButton {
            objectName: "exportButton"
            text: section.model.exportTitle
            onClicked: section.model.exportSettings()
        }
    }

    VorlanexDialog {
        id: reviewDialog
        objectName: "reviewDialog"
        parent: QQC2.Overlay.overlay
        anchors.centerIn: parent
        // As wide as the window allows up to a comfortable line, and never taller than the
        // window: the review's body scrolls inside.
        width: parent ? Math.min(parent.width - 48, 600) : 600
        height: parent ? Math.min(parent.height - 48, implicitHeight) : implicitHeight
        modal: true
        // Takes the keyboard while open: Escape closes it, and Return imports unless a command
        // is listed.
        focus: true
        onOpened: contentItem.forceActiveFocus()
        visible: section.model.reviewing
        padding: 16
        closePolicy: QQC2.Popup.CloseOnEscape
        onClosed: section.model.cancelReview()
        contentItem: ImportReviewSheet {
            review: section.model.review
            title: section.model.reviewTitle
            commandsWarning: section.model.commandsWarning
            lineCountText: lines => section.model.lineCountText(lines)
            onApply: section.model.applyReview()
            onCancel: section.model.cancelReview()
        }
    }

    VorlanexDialog {
        id: alert
        objectName: "errorAlert"
        parent: QQC2.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        // Takes the keyboard while open: Escape closes it, Return answers it.
        focus: true
        onOpened: contentItem.forceActiveFocus()
        visible: section.model.errorMessage !== ""
        title: section.model.errorTitle
        padding: 16
        closePolicy: QQC2.Popup.CloseOnEscape
        onClosed: section.model.dismissError()
        // A fixed width for the message to wrap in, so its height alone follows the text.
        contentItem: Item {
            implicitWidth: 360
            implicitHeight: message.implicitHeight
            VorlanexText {
                id: message
                objectName: "errorMessage"
                width: parent.width
                text: section.model.errorMessage
                wrapMode: Text.Wrap
            }
        }
        footer: VorlanexDialogButtonBox {
            VorlanexButton {
                objectName: "errorOK"
                text: "OK"
                QQC2.DialogButtonBox.buttonRole: QQC2.DialogButtonBox.AcceptRole
            }
        }
    }
}
