import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// Notifications on the welcome page: the sentence, then what the permission allows: nothing before
// the first reading, a button to allow them, "Allowed", or the desktop's notification settings.
// Reads the permission when it appears.
RowLayout {
    id: row
    required property OnboardingNotificationsRowModel model

    spacing: 8
    Component.onCompleted: row.model.refresh()

    VorlanexText {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignBaseline
        text: row.model.text
        textStyle: "callout"
        wrapMode: Text.WordWrap
    }
    VorlanexButton {
        objectName: "allow"
        visible: row.model.state === "notDetermined"
        text: row.model.allowTitle
        onClicked: row.model.allow()
    }
    RowLayout {
        objectName: "allowed"
        visible: row.model.state === "allowed"
        spacing: 4
        VorlanexSymbol {
            name: "checkmark.circle.fill"
            size: 13
            color: row.ThemeScope.colors.textSecondary
        }
        VorlanexText {
            text: row.model.allowedTitle
            textStyle: "callout"
            color: row.ThemeScope.colors.textSecondary
        }
    }
    VorlanexButton {
        id: openSettings
        objectName: "openSettings"
        visible: row.model.state === "denied" && row.model.canOpenSettings
        text: row.model.openSettingsTitle
        VorlanexToolTip {
            text: row.model.deniedHelp
            visible: openSettings.hovered
        }
        onClicked: row.model.openSettings()
    }
}
