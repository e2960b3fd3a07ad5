pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import Vorlanex

// A settings tab's form: its sections one under the other, scrolling when they outgrow the window.
VorlanexScrollView {
    id: form
    default property alias sections: column.data
    // The height the sections need, margins included: what the window would show unscrolled.
    readonly property real idealHeight: column.implicitHeight + 2 * margin
    readonly property int margin: 20

    implicitWidth: 520
    implicitHeight: idealHeight
    contentWidth: availableWidth
    contentHeight: idealHeight
    T.ScrollBar.horizontal.policy: T.ScrollBar.AlwaysOff

    // A click on the form around its controls ends editing: the field that has the focus gives
    // it up, and so stores what was typed.
    MouseArea {
        id: background
        objectName: "formBackground"
        width: form.availableWidth
        height: Math.max(form.idealHeight, form.availableHeight)
        onPressed: background.forceActiveFocus(Qt.MouseFocusReason)
    }
    ColumnLayout {
        id: column
        x: form.margin
        y: form.margin
        width: form.availableWidth - 2 * form.margin
        spacing: 22
    }
}
