pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex
import VorlanexUpdates

// The "Updates" settings section: the automatic-check switch, the last check with "Check Now",
// and a note when this build cannot update itself, its reason in the tool tip.
ColumnLayout {
    id: section
    required property UpdatesSettingsModel model

    implicitWidth: 480
    spacing: 10

    VorlanexText {
        textStyle: "headline"
        text: section.model.title
        Accessible.role: Accessible.Heading
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        VorlanexText {
            Layout.fillWidth: true
            text: section.model.automaticTitle
            opacity: section.model.automaticEnabled ? 1 : 0.45
            wrapMode: Text.Wrap
        }
        VorlanexSwitch {
            objectName: "automatic"
            text: section.model.automaticTitle
            checked: section.model.automatic
            enabled: section.model.automaticEnabled
            Accessible.name: text
            onToggled: section.model.automatic = checked
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        VorlanexText {
            objectName: "lastChecked"
            Layout.fillWidth: true
            text: section.model.lastChecked
            color: section.ThemeScope.colors.textSecondary
        }
        VorlanexButton {
            objectName: "checkNow"
            text: section.model.checkNowTitle
            enabled: section.model.checkNowEnabled
            onClicked: section.model.checkNow()
        }
    }

    VorlanexText {
        id: unavailable
        objectName: "unavailable"
        visible: section.model.unavailable !== ""
        Layout.fillWidth: true
        textStyle: "callout"
        wrapMode: Text.Wrap
        text: section.model.unavailable
        color: section.ThemeScope.colors.textSecondary
        Accessible.description: section.model.unavailableReason
        VorlanexToolTip {
            text: section.model.unavailableReason
            visible: hover.hovered
        }
        HoverHandler { id: hover }
    }
}
