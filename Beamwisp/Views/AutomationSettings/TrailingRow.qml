import QtQuick
import QtQuick.Layouts

// A row that puts its one control at the trailing edge, at the control's natural size.
RowLayout {
    default property alias control: slot.data

    Layout.fillWidth: true
    Item {
        Layout.fillWidth: true
    }
    RowLayout {
        id: slot
        Layout.alignment: Qt.AlignVCenter
        spacing: 0
    }
}
