pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// A volume condition's name: empty means any external volume; the placeholder names a mounted
// one as an example, read when the field shows.
VorlanexTextField {
    id: field
    required property VolumeNameFieldModel model
    required property string title

    Layout.fillWidth: true
    text: model.name
    placeholderText: model.placeholder
    Accessible.name: title
    onTextEdited: model.name = text
    Component.onCompleted: field.model.loadExample()
}
