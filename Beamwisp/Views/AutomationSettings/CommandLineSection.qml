pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// The Command Line section: the tool's row with its Install or Uninstall button (a spinner beside
// it while the login shell is checked), and the note of the last press under it.
SettingsSection {
    id: section
    required property CommandLineSectionModel model

    header: "Command Line"

    SettingsRow {
        title: "Command-line tool"
        description: section.model.caption

        VorlanexBusyIndicator {
            objectName: "checking"
            visible: section.model.checking
            running: visible
            implicitWidth: 16
            implicitHeight: 16
        }
        VorlanexButton {
            objectName: "installButton"
            text: section.model.buttonTitle
            enabled: section.model.buttonEnabled
            Accessible.name: text + " command-line tool"
            onClicked: section.model.installOrUninstall()
        }
    }
    SettingsCaption {
        objectName: "note"
        visible: text !== ""
        text: section.model.note
    }
}
