import QtQuick
import QtQuick.Templates as T
import Vorlanex

// The settings' number field: minus at its leading end, plus at its trailing end, the value in
// the theme's text between them on a quiet field, the accent around it while it has the keyboard.
T.SpinBox {
    id: box

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            Math.max(36, contentItem.implicitWidth) + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentItem.implicitHeight + topPadding + bottomPadding,
                             up.implicitIndicatorHeight, down.implicitIndicatorHeight)
    padding: 4
    leftPadding: padding + (mirrored ? up.indicator.width : down.indicator.width)
    rightPadding: padding + (mirrored ? down.indicator.width : up.indicator.width)
    hoverEnabled: true
    font: Typography.font("body", true)
    opacity: enabled ? 1 : 0.45

    validator: IntValidator {
        bottom: Math.min(box.from, box.to)
        top: Math.max(box.from, box.to)
    }

    contentItem: TextInput {
        z: 2
        text: box.displayText
        font: box.font
        color: box.ThemeScope.colors.text
        selectionColor: box.ThemeScope.colors.highlight
        selectedTextColor: box.ThemeScope.colors.highlightedText
        horizontalAlignment: Qt.AlignHCenter
        verticalAlignment: Qt.AlignVCenter
        readOnly: !box.editable
        validator: box.validator
        inputMethodHints: box.inputMethodHints
        selectByMouse: true
    }

    // A step button: its sign on a quiet wash while pressed or under the pointer.
    component Step: Rectangle {
        id: step
        required property QtObject button
        required property string sign
        required property bool available
        implicitWidth: 26
        implicitHeight: 26
        radius: 7
        color: button.pressed || button.hovered ? Flat.quiet(ThemeScope.dark, true) : "transparent"
        opacity: available ? 1 : 0.35
        Text {
            anchors.centerIn: parent
            text: step.sign
            font.pixelSize: 15
            color: step.ThemeScope.colors.text
        }
    }

    up.indicator: Step {
        x: box.mirrored ? 0 : box.width - width
        height: box.height
        button: box.up
        sign: "+"
        available: box.enabled && (box.wrap || box.value < Math.max(box.from, box.to))
    }
    down.indicator: Step {
        x: box.mirrored ? box.width - width : 0
        height: box.height
        button: box.down
        sign: "\u2212"
        available: box.enabled && (box.wrap || box.value > Math.min(box.from, box.to))
    }

    background: VorlanexFieldBackground {
        implicitWidth: 100
        hot: box.hovered
        ring: box.activeFocus && box.editable
    }
}
