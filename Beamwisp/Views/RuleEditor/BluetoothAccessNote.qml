pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Beamwisp

// Under a Bluetooth condition: a note that asks for access or says why the condition stays off;
// nothing once access is allowed. Read again whenever the program comes back to the front or its
// window gains focus.
PermissionNote {
    id: note
    required property BluetoothAccessNoteModel model

    visible: model.shown
    text: model.text
    action: model.action
    onPerformed: model.perform()

    Connections {
        target: Qt.application
        function onStateChanged() {
            if (Qt.application.state === Qt.ApplicationActive) note.model.refresh()
        }
    }
    Connections {
        target: note.Window.window
        ignoreUnknownSignals: true
        function onActiveChanged() {
            if (note.Window.active) note.model.refresh()
        }
    }
}
