pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// The Stop In section: one row whose field holds the panel's stop-in list as text.
SettingsSection {
    id: section
    required property StopInSettingsModel model

    Component.onDestruction: section.model.commit()

    SettingsRow {
        title: section.model.title
        description: section.model.description
        warning: section.model.invalid

        VorlanexTextField {
            objectName: "field"
            Layout.minimumWidth: 120
            Layout.preferredWidth: 180
            Layout.maximumWidth: 180
            text: section.model.text
            placeholderText: section.model.prompt
            horizontalAlignment: TextInput.AlignRight
            Accessible.name: section.model.fieldTitle
            Accessible.description: section.model.description
            onTextEdited: section.model.text = text
            onAccepted: section.model.commit()
            onActiveFocusChanged: if (!activeFocus) section.model.commit()
        }
    }
}
