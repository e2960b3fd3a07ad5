import QtQuick
import Vorlanex

// A dot with a halo that grows from the dot's size to twice it while fading, every 1.4 s. With
// reduce motion the halo rests at the dot's size behind it.
Item {
    id: pulse
    property color color: Flat.accent
    property real size: 8
    property bool pulsing: false
    property real progress: 0  // of one pulse, 0 to 1, eased out
    readonly property real phase: pulsing && !ThemeScope.reduceMotion ? progress : 0

    readonly property real haloScale: FlatKit.haloScale(false) + (FlatKit.haloScale(true) - FlatKit.haloScale(false)) * phase
    readonly property real haloOpacity: FlatKit.haloOpacity(false) + (FlatKit.haloOpacity(true) - FlatKit.haloOpacity(false)) * phase

    implicitWidth: 2 * size
    implicitHeight: 2 * size
    Accessible.ignored: true

    Rectangle {
        objectName: "halo"
        anchors.centerIn: parent
        width: 2 * pulse.size
        height: width
        radius: width / 2
        color: pulse.color
        scale: pulse.haloScale
        opacity: 0.35 * pulse.haloOpacity  // the halo's colour is the dot's at 0.35
    }
    Rectangle {
        anchors.centerIn: parent
        width: pulse.size
        height: width
        radius: width / 2
        color: pulse.color
    }

    NumberAnimation on progress {
        running: pulse.pulsing && !pulse.ThemeScope.reduceMotion
        from: 0
        to: 1
        duration: 1400
        easing.type: Easing.OutQuad
        loops: Animation.Infinite
    }
    Component.onCompleted: if (!ThemeScope.reduceMotion) pulsing = true
}
