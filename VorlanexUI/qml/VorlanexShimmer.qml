import QtQuick

// Holds its content and leaves it as it is: a place for a shimmer that draws nothing.
Item {
    default property alias content: holder.data
    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height
    Item {
        id: holder
        anchors.fill: parent
    }
}
