pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex

// The "Appearance" settings section: the mode picker, the theme swatches and, for a theme of one
// appearance only, a note saying so.
ColumnLayout {
    id: section
    required property AppearanceSettingsModel model

    readonly property int minimumColumn: 104
    readonly property int maximumColumn: 140
    readonly property int columnSpacing: 10
    readonly property int columns: Math.max(1, Math.floor((width + columnSpacing) / (minimumColumn + columnSpacing)))

    implicitWidth: 480
    spacing: 10

    VorlanexText {
        textStyle: "headline"
        text: section.model.header
    }

    // The mode picker: the glass segmented control the settings' other pickers use. The section's
    // header names it, so it shows no label of its own beside it.
    SoftSegmented {
        objectName: "modePicker"
        enabled: section.model.pickerEnabled
        opacity: enabled ? 1 : 0.45
        options: section.model.modeTitles
        Accessible.name: section.model.header
        onSelectionChanged: {
            const index = options.indexOf(selection)
            if (index >= 0 && index !== section.model.modeIndex)
                section.model.chooseMode(index)
        }
        // Follows the store, also when the mode changes elsewhere.
        Binding on selection {
            value: section.model.modeTitles[section.model.modeIndex]
        }
    }

    Grid {
        Layout.fillWidth: true
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        columns: section.columns
        columnSpacing: section.columnSpacing
        rowSpacing: 12
        Repeater {
            model: section.model.swatches
            ThemeSwatch {
                required property var modelData
                width: Math.min(section.maximumColumn,
                                (section.width - (section.columns - 1) * section.columnSpacing) / section.columns)
                name: modelData.name
                selected: modelData.selected
                cardColor: modelData.background
                chipColor: modelData.surface
                linesColor: modelData.lines
                accentColor: modelData.accent
                onClicked: section.model.chooseTheme(modelData.id)
            }
        }
    }

    VorlanexText {
        visible: text !== ""
        textStyle: "caption"
        text: section.model.footer
        color: section.ThemeScope.colors.textSecondary
    }
}
