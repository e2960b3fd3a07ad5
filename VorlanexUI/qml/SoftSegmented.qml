// Not bound: Qt 6.4 refuses to let a Loader make a bound component.
import QtQuick
import QtQuick.Templates as T
import QtQuick.Shapes
import Vorlanex

// The glass segmented control: one segment per option of `options`, left to right, on a faint
// capsule track, the one equal to `selection` on a raised pill. Choosing another segment sets
// `selection` to its option with the selection spring (0.15 s ease-in-out under reduce motion),
// the pill sliding there, or fading out and in under reduce motion; choosing the selected one
// writes nothing. A selection outside the options shows no pill. A segment shows `title(option)`
// verbatim, or the view `label` makes (its loader carries `option` and `selected`). Its size
// comes from the labels alone: each label plus 12 on either side, 26 high, 2 apart, 3 around.
Item {
    id: control
    property var selection
    property var options: []
    property var title: option => String(option)
    property Component label: null

    readonly property bool dark: ThemeScope.dark
    readonly property bool increasedContrast: ThemeScope.increasedContrast
    readonly property bool reduceMotion: ThemeScope.reduceMotion
    readonly property int selectedIndex: SoftGlass.segmentIndex(options, selection)
    readonly property var pill: SoftGlass.segmentPill(dark, increasedContrast)
    readonly property var timing: SoftGlass.animation(SoftMotionRole.Selection, reduceMotion)
    readonly property Item selectedSegment: repeater.count > 0 && selectedIndex >= 0 ? repeater.itemAt(selectedIndex)
                                                                                    : null

    function choose(index) {
        if (index === selectedIndex)
            return;
        slide.enabled = true;
        selection = options[index];
        slide.enabled = false;
    }

    implicitWidth: row.implicitWidth + 2 * SoftGlass.segmented.padding
    implicitHeight: row.implicitHeight + 2 * SoftGlass.segmented.padding
    Accessible.role: Accessible.Grouping

    component Pill: Item {
        SoftShadowOnly {
            anchors.fill: parent
            radius: height / 2
            shadow: control.pill.shadow
        }
        SoftSquircle {
            anchors.fill: parent
            radius: height / 2
            fillColor: control.pill.fill
        }
        SoftSquircle {
            objectName: "pillBorder"
            anchors.fill: parent
            visible: control.pill.hasBorder
            radius: height / 2
            inset: 0.5
            strokeColor: control.pill.border
            strokeWidth: 1
        }
    }
    Component {
        id: titleLabel
        Text {
            text: control.title(parent.option)
            font.family: Typography.font("body").family
            font.pixelSize: SoftGlass.typography.body
            font.weight: Font.Medium
            maximumLineCount: 1
            color: SoftGlass.segmentLabel(parent.selected, control.dark, control.increasedContrast)
            Behavior on color {
                ColorAnimation {
                    duration: control.timing.duration
                    easing: control.timing.easing
                }
            }
        }
    }

    SoftSquircle {
        objectName: "track"
        anchors.fill: parent
        radius: height / 2
        fillColor: SoftGlass.segmentTrack(control.dark, control.increasedContrast)
    }
    // The pill that slides from segment to segment; under reduce motion each segment fades its own.
    Pill {
        objectName: "pill"
        visible: control.selectedSegment !== null && !control.reduceMotion
        x: row.x + (control.selectedSegment ? control.selectedSegment.x : 0)
        y: row.y
        width: control.selectedSegment ? control.selectedSegment.width : 0
        height: SoftGlass.size.segmentHeight
        Behavior on x {
            id: slide
            enabled: false
            NumberAnimation {
                duration: control.timing.duration
                easing: control.timing.easing
            }
        }
        Behavior on width {
            enabled: slide.enabled
            NumberAnimation {
                duration: control.timing.duration
                easing: control.timing.easing
            }
        }
    }
    Row {
        id: row
        x: SoftGlass.segmented.padding
        y: SoftGlass.segmented.padding
        spacing: SoftGlass.segmented.spacing
        Repeater {
            id: repeater
            model: control.options
            delegate: T.AbstractButton {
                id: segment
                required property var modelData
                required property int index
                readonly property bool selected: index === control.selectedIndex

                padding: 0
                implicitWidth: labelView.implicitWidth + 2 * SoftGlass.segmented.labelPadding
                implicitHeight: SoftGlass.size.segmentHeight
                containmentMask: hitShape
                text: control.title(modelData)
                Accessible.role: Accessible.Button
                Accessible.name: text
                Accessible.selectable: true
                Accessible.selected: selected
                onClicked: control.choose(index)

                background: Item {
                    Pill {
                        objectName: "fadingPill"
                        anchors.fill: parent
                        visible: control.reduceMotion
                        opacity: segment.selected ? 1 : 0
                        Behavior on opacity {
                            NumberAnimation {
                                duration: control.timing.duration
                                easing: control.timing.easing
                            }
                        }
                    }
                    SoftHover {
                        anchors.fill: parent
                        effect: SoftHoverEffect.Fill
                        radius: SoftGlass.segmented.hoverRadius
                        isEnabled: !segment.selected
                    }
                    SoftSquircle {
                        id: hitShape
                        anchors.fill: parent
                        containsMode: Shape.FillContains
                        radius: height / 2
                    }
                }
                contentItem: Item {
                    Loader {
                        id: labelView
                        property var option: segment.modelData
                        property bool selected: segment.selected
                        anchors.centerIn: parent
                        sourceComponent: control.label ? control.label : titleLabel
                    }
                }
            }
        }
    }
}
