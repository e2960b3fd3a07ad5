import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// A Wi-Fi condition's networks: one row per chosen name with its remove button, the field that
// adds a typed name (Return or "Add"), the "Known" menu while location access is granted and
// there is something to offer, and the location note otherwise.
ColumnLayout {
    id: editor
    required property WiFiEditorModel model

    readonly property var texts: model.texts

    Layout.fillWidth: true
    spacing: 8

    Component.onCompleted: editor.model.readNetworks()
    Connections {
        target: Qt.application
        function onStateChanged() {
            if (Qt.application.state === Qt.ApplicationActive) editor.model.refreshLocation()
        }
    }
    Connections {
        target: editor.Window.window
        ignoreUnknownSignals: true
        function onActiveChanged() {
            if (editor.Window.active) editor.model.refreshLocation()
        }
    }

    Repeater {
        model: editor.model.ssids
        delegate: RowLayout {
            id: network
            required property string modelData
            Layout.fillWidth: true
            VorlanexText {
                objectName: "network"
                Layout.fillWidth: true
                text: network.modelData
                elide: Text.ElideMiddle
            }
            RowIconButton {
                symbol: "xmark"
                label: editor.texts.remove + network.modelData
                onClicked: editor.model.remove(network.modelData)
            }
        }
    }
    // A row, not a layout: the layout kept the width it had measured for the "Known" menu before
    // the networks arrived, and the menu came to lie over "Add".
    Row {
        id: entry
        Layout.fillWidth: true
        spacing: 8
        VorlanexTextField {
            id: field
            objectName: "networkField"
            anchors.verticalCenter: parent.verticalCenter
            width: entry.width - add.width - entry.spacing - (known.visible ? known.width + entry.spacing : 0)
            text: editor.model.typed
            placeholderText: editor.texts.placeholder
            Accessible.name: editor.texts.field
            onTextEdited: editor.model.typed = text
            // Return adds the name and goes no further: it never confirms the sheet around.
            Keys.onReturnPressed: event => {
                event.accepted = true
                editor.model.commit()
            }
            Keys.onEnterPressed: event => {
                event.accepted = true
                editor.model.commit()
            }
        }
        VorlanexButton {
            id: known
            objectName: "knownMenu"
            anchors.verticalCenter: parent.verticalCenter
            visible: editor.model.showsKnown
            text: editor.texts.known
            onClicked: knownMenu.popup(known, 0, known.height)
            VorlanexMenu {
                id: knownMenu
                Instantiator {
                    model: editor.model.suggestionTitles
                    delegate: VorlanexMenuItem {
                        required property string modelData
                        required property int index
                        text: modelData
                        onTriggered: editor.model.chooseSuggestion(index)
                    }
                    onObjectAdded: (index, item) => knownMenu.insertItem(index, item)
                    onObjectRemoved: (index, item) => knownMenu.removeItem(item)
                }
            }
        }
        VorlanexButton {
            id: add
            objectName: "addNetwork"
            anchors.verticalCenter: parent.verticalCenter
            text: editor.texts.add
            enabled: editor.model.canAdd
            onClicked: editor.model.commit()
        }
    }
    PermissionNote {
        objectName: "locationNote"
        visible: editor.model.noteShown
        text: editor.model.noteText
        action: editor.model.noteAction
        onPerformed: editor.model.performNote()
    }
}
