// Not bound: Qt 6.4 refuses to let a Loader make a bound component.
import QtQuick
import QtQuick.Controls as QQC2
import QtQuick.Shapes
import Vorlanex

// The glass kit's capsule text button in a prominence (primary ink, the accent, or a neutral
// secondary wash) and a size, with the shortcut as a keycap after the title when `keycap` is set.
// It follows the pointer while enabled, shrinks slightly while pressed (dims instead under reduce
// motion) and is faded when disabled; the whole capsule, and only it, takes clicks.
QQC2.AbstractButton {
    id: button
    property int prominence: SoftProminence.Primary
    property int size: SoftCapsuleSize.Regular
    property string keycap: ""  // empty: none
    property color accent: ThemeScope.colors.accent

    readonly property bool reduceMotion: ThemeScope.reduceMotion
    readonly property var look: SoftGlass.capsuleLook(prominence, size, pressed, hovered, enabled, ThemeScope.dark,
                                                      ThemeScope.increasedContrast, reduceMotion, accent)
    readonly property var pressTiming: SoftGlass.pressAnimation(pressed, reduceMotion)
    readonly property var hoverTiming: SoftGlass.hoverChangeAnimation()

    hoverEnabled: true
    padding: 0
    leftPadding: look.padding
    rightPadding: look.padding
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: look.height
    font.family: Typography.font("body").family
    font.pixelSize: Math.round(look.fontSize)
    font.weight: look.mediumWeight ? Font.Medium : Font.Normal
    scale: look.scale
    opacity: look.opacity
    containmentMask: capsule
    Accessible.role: Accessible.Button
    Accessible.name: text

    Behavior on scale {
        NumberAnimation {
            duration: button.pressTiming.duration
            easing: button.pressTiming.easing
        }
    }
    Behavior on opacity {
        NumberAnimation {
            duration: button.pressTiming.duration
            easing: button.pressTiming.easing
        }
    }

    contentItem: Item {
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight
        Row {
            id: label
            anchors.centerIn: parent
            spacing: SoftGlass.capsule.labelSpacing
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                font: button.font
                maximumLineCount: 1
                color: button.look.foreground
                Behavior on color {
                    ColorAnimation {
                        duration: button.hoverTiming.duration
                        easing: button.hoverTiming.easing
                    }
                }
            }
            SoftKeycap {
                objectName: "keycap"
                anchors.verticalCenter: parent.verticalCenter
                visible: button.keycap !== ""
                symbol: button.keycap
                color: button.look.foreground
            }
        }
    }

    background: Item {
        Loader {
            objectName: "shadow"
            anchors.fill: parent
            active: button.look.shadow.isVisible
            sourceComponent: Component {
                SoftShadowOnly {
                    radius: height / 2
                    shadow: button.look.shadow
                }
            }
        }
        SoftSquircle {
            id: capsule
            objectName: "capsule"
            anchors.fill: parent
            containsMode: Shape.FillContains
            radius: height / 2
            fillColor: button.look.fill
            Behavior on fillColor {
                ColorAnimation {
                    duration: button.hoverTiming.duration
                    easing: button.hoverTiming.easing
                }
            }
        }
        SoftSquircle {
            objectName: "outline"
            anchors.fill: parent
            visible: button.look.hasOutline
            radius: height / 2
            inset: 0.5
            strokeColor: button.look.outline
            strokeWidth: 1
        }
    }
}
