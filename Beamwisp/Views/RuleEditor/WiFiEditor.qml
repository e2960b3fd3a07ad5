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
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        VorlanexTextField {
            id: field
            objectName: "networkField"
            Layout.fillWidth: true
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
        // A loader, not a hidden button: the row makes room for the menu when the networks
        // arrive after it was laid out. (It makes the button in the document's context, so the
        // file's components stay unbound.)
        Loader {
            objectName: "knownMenuSlot"
            active: editor.model.showsKnown
            sourceComponent: VorlanexButton {
                id: known
                objectName: "knownMenu"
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
        }
        VorlanexButton {
            objectName: "addNetwork"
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
