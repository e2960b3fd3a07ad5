import QtQuick
import QtQuick.Layouts
import Vorlanex

// Why the last operation changed nothing, with a dismiss button.
RowLayout {
    id: errorRow
    objectName: "agentHookErrorRow"
    required property string message
    signal dismissClicked()

    spacing: 8
    Accessible.role: Accessible.StaticText
    Accessible.name: errorRow.message

    VorlanexSymbol {
        Layout.preferredWidth: 11
        Layout.preferredHeight: 11
        Layout.alignment: Qt.AlignTop
        name: "exclamationmark.triangle.fill"
        size: 11
        color: Qt.rgba(1, 0.231, 0.188, 1)
        Accessible.ignored: true
    }
    VorlanexText {
        Layout.fillWidth: true
        text: errorRow.message
        textStyle: "callout"
        wrapMode: Text.Wrap
    }
    DismissButton { onClicked: errorRow.dismissClicked() }
}
