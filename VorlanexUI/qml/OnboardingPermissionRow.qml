import QtQuick
import QtQuick.Layouts
import Vorlanex

// One permission: its icon, title and detail, its state, and a prominent button while it can
// still be granted. `row` is one of the onboarding model's rows.
RowLayout {
    id: permission
    required property var row
    property VorlanexOnboardingTheme theme: VorlanexOnboardingTheme {}
    readonly property color stateColor: row.state === 0 ? theme.success
                                        : row.state === 1 ? theme.warning : theme.secondaryText
    signal actionClicked()

    spacing: 12

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 14
        Layout.topMargin: 12
        Layout.bottomMargin: 12
        Layout.rightMargin: permission.row.offersAction ? 0 : 14
        spacing: 12
        Accessible.role: Accessible.StaticText
        Accessible.name: permission.row.title + ", " + permission.row.stateText

        OnboardingIcon {
            systemImage: permission.row.systemImage
            textStyle: "title2"
            size: 32
            theme: permission.theme
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                text: permission.row.title
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: ThemeScope.colors.text
            }
            Text {
                Layout.fillWidth: true
                text: permission.row.detail
                font.pixelSize: 12
                wrapMode: Text.WordWrap
                color: permission.theme.secondaryText
            }
        }
        Item { Layout.minimumWidth: 8 }
        Row {
            objectName: "state"
            spacing: 4
            VorlanexSymbol {
                anchors.verticalCenter: parent.verticalCenter
                name: permission.row.stateSymbol
                size: 13
                color: permission.stateColor
            }
            Text {
                objectName: "stateText"
                text: permission.row.stateText
                font.pixelSize: 12
                color: permission.stateColor
            }
        }
    }
    OnboardingButton {
        objectName: "grant"
        visible: permission.row.offersAction
        Layout.rightMargin: 14
        text: permission.row.actionTitle
        help: permission.row.help
        primary: true
        theme: permission.theme
        onClicked: permission.actionClicked()
    }
}
