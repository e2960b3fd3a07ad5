pragma ComponentBehavior: Bound
import QtQuick
import BeamwispWidget

// The small widget for one entry: the wisp, the title, the second line and the button, on the
// night-blue card. Everything it shows comes from its view.
Rectangle {
    id: widget
    required property KeepAwakeWidgetView view

    implicitWidth: 170
    implicitHeight: 170
    radius: 20
    color: view.background

    Accessible.role: Accessible.Grouping
    Accessible.name: view.accessibilityLabel

    // A click outside the button opens the application; a drag moves the widget.
    TapHandler {
        onTapped: widget.view.open()
    }
    DragHandler {
        target: null
        onActiveChanged: if (active) widget.Window.window.startSystemMove()
    }

    Column {
        id: stack
        anchors.fill: parent
        anchors.margins: 16
        spacing: 0

        // The wisp sits at the leading edge of a 32-point square; its halo reaches past it.
        Item {
            id: wispBox
            width: 32
            height: 32
            BeamingWisp {
                x: 13 - width / 2
                y: 16 - height / 2
                width: BeamingWisp.haloSide
                height: BeamingWisp.haloSide
                beam: widget.view.beam
                filled: widget.view.filled
                fullColor: widget.view.fullColor
                Accessible.ignored: true
            }
        }
        // Flexible, at least 4: the wisp keeps to the top, texts and button to the bottom.
        Item {
            width: 1
            height: Math.max(4, stack.height - wispBox.height - texts.height - (button.visible ? button.height + 8 : 0))
        }
        Column {
            id: texts
            width: parent.width
            Text {
                width: parent.width
                text: widget.view.title
                color: "white"
                font.pixelSize: 15
                font.weight: Font.DemiBold
                wrapMode: Text.WordWrap
                elide: Text.ElideRight
                maximumLineCount: 2
            }
            Text {
                width: parent.width
                topPadding: 2
                visible: text.length > 0
                text: widget.view.detailLine
                color: Qt.rgba(1, 1, 1, widget.view.detailOpacity)
                font.pixelSize: 12
                wrapMode: Text.WordWrap
                elide: Text.ElideRight
                maximumLineCount: 2
            }
        }
        Item { width: 1; height: button.visible ? 8 : 0 }
        Rectangle {
            id: button
            objectName: "toggleButton"
            visible: widget.view.hasButton
            width: parent.width
            height: 26
            radius: 8
            color: widget.view.buttonFill
            border.color: Qt.rgba(1, 1, 1, 0.7)
            border.width: widget.view.buttonBorder ? 1 : 0

            Accessible.role: Accessible.Button
            Accessible.name: widget.view.buttonAccessibleName
            Accessible.onPressAction: widget.view.toggle()

            Text {
                anchors.centerIn: parent
                text: widget.view.buttonTitle
                color: widget.view.buttonText
                font.pixelSize: 12
                font.weight: Font.DemiBold
            }
            TapHandler {
                onTapped: widget.view.toggle()
            }
        }
    }
}
