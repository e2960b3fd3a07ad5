pragma ComponentBehavior: Bound
import QtQuick
import Vorlanex

// The glass kit's entrance around its content: when it first appears it fades in and grows from
// 96 % about `anchor` (only fades under reduce motion), with the appear spring (0.15 s
// ease-in-out under reduce motion), `delay` seconds later. Once only: hidden and shown again it
// stays as it is; a new one plays again. Neither changes the layout.
Item {
    id: appear
    property real delay: 0
    property int anchor: Item.Center
    readonly property bool shown: state.shown
    default property alias content: body.data

    readonly property bool reduceMotion: ThemeScope.reduceMotion
    readonly property var entrance: SoftGlass.appearEntrance(reduceMotion)

    implicitWidth: body.childrenRect.width
    implicitHeight: body.childrenRect.height
    opacity: shown ? entrance.toOpacity : entrance.fromOpacity
    scale: shown ? entrance.toScale : entrance.fromScale
    transformOrigin: anchor

    function begin() {
        if (state.begun || !visible || !Window.window)
            return;
        state.begun = true;
        wait.start();
    }
    Component.onCompleted: begin()
    onVisibleChanged: begin()
    Window.onWindowChanged: begin()

    QtObject {
        id: state
        property bool begun: false
        property bool shown: false
    }
    Timer {
        id: wait
        interval: Math.max(0, appear.delay * 1000)
        onTriggered: state.shown = true
    }
    Behavior on opacity {
        SoftNumberAnimation {
            role: SoftMotionRole.Appear
            reduceMotion: appear.reduceMotion
        }
    }
    Behavior on scale {
        SoftNumberAnimation {
            role: SoftMotionRole.Appear
            reduceMotion: appear.reduceMotion
        }
    }
    Item {
        id: body
        anchors.fill: parent
    }
}
