import QtQuick
import Vorlanex

// A system symbol by its name, `size` pixels square, in `color` (transparent: as the icon theme
// draws it).
Image {
    property string name
    property color color: "transparent"
    property real size: 16

    width: size
    height: size
    sourceSize: Qt.size(Math.ceil(size * 2), Math.ceil(size * 2))
    fillMode: Image.PreserveAspectFit
    smooth: true
    source: name === "" ? "" : Symbols.url(name, color)
    Accessible.ignored: true
}
