pragma ComponentBehavior: Bound
import QtQuick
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

    VorlanexButton {
        id: plain
        text: root.text
        prominent: root.primary
        focusPolicy: Qt.TabFocus
        VorlanexToolTip {
            text: root.help
            visible: root.help !== "" && parent.hovered
        }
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
