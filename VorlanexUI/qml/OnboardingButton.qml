pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as QQC2
import Vorlanex

// A plain button of the onboarding, as the theme's `styleButton` restyles it given whether it is
// the prominent one.
Item {
    id: root
    property string text
    property bool primary: false
    property string help
    property VorlanexOnboardingTheme theme: VorlanexOnboardingTheme {}
    readonly property Item button: plain
    readonly property Item shown: styled ?? plain
    property Item styled: null
    signal clicked()

    implicitWidth: shown.implicitWidth
    implicitHeight: shown.implicitHeight

    QQC2.Button {
        id: plain
        text: root.text
        highlighted: root.primary
        focusPolicy: Qt.TabFocus
        QQC2.ToolTip.visible: root.help !== "" && hovered
        QQC2.ToolTip.text: root.help
        QQC2.ToolTip.delay: 600
        onClicked: root.clicked()
    }

    function restyle() {
        if (styled) styled.destroy();
        plain.parent = root;
        styled = theme.styleButton ? theme.styleButton.createObject(root, {button: plain, primary: root.primary}) : null;
    }
    Component.onCompleted: restyle()
    onPrimaryChanged: restyle()
    Connections {
        target: root.theme
        function onStyleButtonChanged() { root.restyle() }
    }
}
