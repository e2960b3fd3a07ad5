import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// "Change Duration…" under the running session: the duration chips and editors without their
// label, shown while opened or while one of the editors is open. Closing it closes the editor.
ColumnLayout {
    id: section
    required property DurationSectionModel model

    spacing: 4

    DisclosureHeader {
        objectName: "header"
        Layout.fillWidth: true
        title: "Change Duration…"
        symbol: "clock"
        isOpen: section.model.changeDurationOpen
        onToggleRequested: section.model.changeDurationOpen = !isOpen
    }
    Loader {
        objectName: "durations"
        Layout.fillWidth: true
        active: section.model.changeDurationOpen
        visible: active
        sourceComponent: Component {
            DurationSection {
                model: section.model
                showsLabel: false
            }
        }
        NumberAnimation on opacity {
            from: 0
            to: 1
            duration: section.ThemeScope.reduceMotion ? 0 : 200
        }
    }
}
