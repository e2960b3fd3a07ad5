import QtQuick

// Groups glass surfaces that would share one liquid-glass container where the system has one.
// None does here, so it is a plain container and `spacing` (null: the container's own) changes
// nothing.
Item {
    property var spacing: null
    implicitWidth: childrenRect.width
    implicitHeight: childrenRect.height
}
