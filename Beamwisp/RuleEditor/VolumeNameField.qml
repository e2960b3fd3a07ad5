pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as QQC2
import QtQuick.Layouts
import Beamwisp

// A volume condition's name: empty means any external volume; the placeholder names a mounted
// one as an example, read when the field shows.
QQC2.TextField {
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
