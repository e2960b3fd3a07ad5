pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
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

    RowLayout {
        spacing: 8
        VorlanexText {
            text: section.model.header
            color: section.ThemeScope.colors.textSecondary
        }
        Row {
            id: picker
            spacing: 2
            enabled: section.model.pickerEnabled
            Accessible.role: Accessible.PageTabList
            Accessible.name: section.model.header
            Repeater {
                model: section.model.modeTitles
                T.AbstractButton {
                    id: segment
                    required property string modelData
                    required property int index
                    // Sized by its content and background, as a styled control is.
                    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                                            implicitContentWidth + leftPadding + rightPadding)
                    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                                             implicitContentHeight + topPadding + bottomPadding)
                    text: modelData
                    checkable: true
                    checked: index === section.model.modeIndex
                    leftPadding: 14
                    rightPadding: 14
                    topPadding: 4
                    bottomPadding: 4
                    opacity: enabled ? 1 : 0.45
                    Accessible.role: Accessible.PageTab
                    onClicked: section.model.chooseMode(index)
                    contentItem: VorlanexText {
                        textStyle: "callout"
                        text: segment.text
                        horizontalAlignment: Text.AlignHCenter
                        color: segment.checked ? "white" : section.ThemeScope.colors.text
                    }
                    background: Rectangle {
                        radius: 6
                        color: segment.checked ? section.ThemeScope.colors.accent : section.ThemeScope.colors.elevated
                        border.width: 1
                        border.color: section.ThemeScope.colors.separator
                    }
                }
            }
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
