pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as QQC2
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// The review of a settings file before it is imported: what it would change, the commands it
// would bring in, the settings it could not read, and Cancel (Escape) or Import (Return).
ColumnLayout {
    id: sheet
    objectName: "importReviewSheet"
    // The review's texts: fileName, summary, changes, commands, note.
    required property var review
    required property string title
    required property string commandsWarning
    signal apply()
    signal cancel()

    spacing: 12
    implicitWidth: 420
    Layout.minimumWidth: 380
    Layout.maximumWidth: 520
    focus: true
    Keys.onReturnPressed: sheet.apply()
    Keys.onEnterPressed: sheet.apply()
    Keys.onEscapePressed: sheet.cancel()

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4
        VorlanexText {
            objectName: "title"
            text: sheet.title
            textStyle: "headline"
        }
        VorlanexText {
            id: summary
            objectName: "summary"
            Layout.fillWidth: true
            text: sheet.review.summary ?? ""
            textStyle: "footnote"
            color: sheet.ThemeScope.colors.textSecondary
            maximumLineCount: 1
            elide: Text.ElideMiddle
            HoverHandler { id: summaryHover }
            QQC2.ToolTip.visible: summaryHover.hovered
            QQC2.ToolTip.text: sheet.review.fileName ?? ""
            QQC2.ToolTip.delay: 600
        }
    }

    Rectangle {
        objectName: "changes"
        Layout.fillWidth: true
        visible: (sheet.review.changes ?? []).length > 0
        implicitHeight: Math.min(240, grid.implicitHeight + 24)
        radius: 8
        color: Qt.rgba(sheet.ThemeScope.colors.text.r, sheet.ThemeScope.colors.text.g, sheet.ThemeScope.colors.text.b, 0.05)
        clip: true
        QQC2.ScrollView {
            anchors.fill: parent
            contentWidth: availableWidth
            QQC2.ScrollBar.vertical.policy: grid.implicitHeight + 24 > 240 ? QQC2.ScrollBar.AlwaysOn : QQC2.ScrollBar.AsNeeded
            GridLayout {
                id: grid
                x: 12
                y: 12
                width: parent.width - 24
                columns: 4
                columnSpacing: 12
                rowSpacing: 8
                Repeater {
                    model: sheet.review.changes ?? []
                    delegate: VorlanexText {
                        id: cell
                        required property var modelData
                        required property int index
                        text: modelData.title
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        Layout.row: index
                        Layout.column: 0
                        Accessible.name: modelData.accessibleName
                    }
                }
                Repeater {
                    model: sheet.review.changes ?? []
                    delegate: VorlanexText {
                        required property var modelData
                        required property int index
                        text: modelData.from
                        color: sheet.ThemeScope.colors.textSecondary
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        Layout.row: index
                        Layout.column: 1
                        Layout.maximumWidth: 140
                        Accessible.ignored: true
                    }
                }
                Repeater {
                    model: sheet.review.changes ?? []
                    delegate: VorlanexSymbol {
                        required property int index
                        name: "arrow.right"
                        size: 11
                        Layout.preferredWidth: size
                        Layout.preferredHeight: size
                        color: sheet.ThemeScope.colors.textTertiary
                        Layout.row: index
                        Layout.column: 2
                        Accessible.ignored: true
                    }
                }
                Repeater {
                    model: sheet.review.changes ?? []
                    delegate: VorlanexText {
                        required property var modelData
                        required property int index
                        text: modelData.to
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        Layout.row: index
                        Layout.column: 3
                        Layout.fillWidth: true
                        Accessible.ignored: true
                    }
                }
            }
        }
    }

    ColumnLayout {
        objectName: "commands"
        Layout.fillWidth: true
        visible: (sheet.review.commands ?? []).length > 0
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            VorlanexSymbol {
                name: "exclamationmark.triangle.fill"
                size: 13
                Layout.preferredWidth: size
                Layout.preferredHeight: size
                color: "#ff9500"
            }
            VorlanexText {
                objectName: "warning"
                Layout.fillWidth: true
                text: sheet.commandsWarning
                textStyle: "callout"
                font.weight: Font.DemiBold
                color: "#ff9500"
                wrapMode: Text.Wrap
            }
        }
        Repeater {
            model: sheet.review.commands ?? []
            delegate: ColumnLayout {
                id: command
                required property var modelData
                Layout.fillWidth: true
                spacing: 2
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData.heading + ", " + modelData.value
                VorlanexText {
                    text: command.modelData.heading
                    textStyle: "footnote"
                    color: command.ThemeScope.colors.textSecondary
                    Accessible.ignored: true
                }
                TextEdit {
                    Layout.fillWidth: true
                    text: command.modelData.value
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.WrapAnywhere
                    font.family: "monospace"
                    font.pixelSize: 11
                    color: command.ThemeScope.colors.text
                    Accessible.ignored: true
                }
            }
        }
    }

    RowLayout {
        objectName: "note"
        Layout.fillWidth: true
        visible: (sheet.review.note ?? "") !== ""
        spacing: 6
        VorlanexSymbol {
            Layout.alignment: Qt.AlignTop
            name: "exclamationmark.triangle"
            size: 11
            Layout.preferredWidth: size
            Layout.preferredHeight: size
            color: sheet.ThemeScope.colors.textSecondary
        }
        VorlanexText {
            Layout.fillWidth: true
            text: sheet.review.note ?? ""
            textStyle: "footnote"
            color: sheet.ThemeScope.colors.textSecondary
            wrapMode: Text.Wrap
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Item { Layout.fillWidth: true }
        QQC2.Button {
            objectName: "cancel"
            text: "Cancel"
            onClicked: sheet.cancel()
        }
        QQC2.Button {
            objectName: "import"
            text: "Import"
            highlighted: true
            onClicked: sheet.apply()
        }
    }
}
