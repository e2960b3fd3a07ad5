import QtQuick
import QtQuick.Shapes
import Vorlanex

// The glass kit's one outline, for every surface and line: a squircle of `radius` filling the
// item, moved `inset` inwards (outwards when negative) with concentric corners.
Shape {
    id: squircle
    property real radius: 0
    property real inset: 0
    property color fillColor: "transparent"
    property color strokeColor: "transparent"
    property real strokeWidth: 0

    antialiasing: true
    ShapePath {
        fillColor: squircle.fillColor
        strokeColor: squircle.strokeColor
        strokeWidth: squircle.strokeWidth > 0 ? squircle.strokeWidth : -1
        PathSvg {
            path: SoftGlass.squirclePath(squircle.width, squircle.height, squircle.radius, squircle.inset)
        }
    }
}
