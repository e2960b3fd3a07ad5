pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as QQC2
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// What a change did to an agent's file: its sentence, the file, and the line diff, added lines on
// green and removed ones on red, runs of unchanged lines collapsed to "⋯". Return closes it.
ColumnLayout {
    id: sheet
    objectName: "agentHookChangesSheet"
    required property AgentHooksSectionModel model
    signal done()

    spacing: 12
    focus: true
    Keys.onReturnPressed: sheet.done()
    Keys.onEnterPressed: sheet.done()

    ColumnLayout {
        spacing: 2
        VorlanexText { text: sheet.model.changesSummary; textStyle: "headline" }
        TextEdit {
            text: sheet.model.changesPath
            readOnly: true
            selectByMouse: true
            font.family: "monospace"
            font.pixelSize: 11
            color: sheet.ThemeScope.colors.textSecondary
        }
    }
    Rectangle {
        Layout.minimumWidth: 480
        Layout.preferredWidth: 560
        Layout.minimumHeight: 200
        Layout.preferredHeight: 320
        Layout.fillWidth: true
        Layout.fillHeight: true
        radius: 6
        color: sheet.ThemeScope.colors.surface
        border.width: 1
        border.color: sheet.ThemeScope.colors.separator
        clip: true
        ListView {
            id: lines
            objectName: "diffLines"
            anchors.fill: parent
            anchors.topMargin: 4
            anchors.bottomMargin: 4
            model: sheet.model.diffLines
            contentWidth: Math.max(width, widest.advanceWidth + 16)
            flickableDirection: Flickable.HorizontalAndVerticalFlick
            QQC2.ScrollBar.vertical: VorlanexScrollBar { policy: QQC2.ScrollBar.AlwaysOn }
            QQC2.ScrollBar.horizontal: VorlanexScrollBar { policy: QQC2.ScrollBar.AlwaysOn }
            TextMetrics {
                id: widest
                font.family: "monospace"
                font.pixelSize: 12
                text: sheet.model.diffLines.reduce((longest, line) => line.text.length > longest.length ? line.text : longest, "")
            }
            delegate: Rectangle {
                id: line
                required property var modelData
                width: lines.contentWidth
                implicitHeight: label.implicitHeight
                color: line.modelData.background === "green" ? Qt.rgba(0.204, 0.78, 0.349, line.modelData.opacity)
                     : line.modelData.background === "red" ? Qt.rgba(1, 0.231, 0.188, line.modelData.opacity)
                     : "transparent"
                Accessible.role: Accessible.StaticText
                Accessible.name: line.modelData.accessibleName
                Text {
                    id: label
                    x: 8
                    text: line.modelData.text
                    font.family: "monospace"
                    font.pixelSize: 12
                    color: line.modelData.secondary ? line.ThemeScope.colors.textSecondary : line.ThemeScope.colors.text
                    Accessible.ignored: true
                }
            }
        }
    }
    RowLayout {
        Item { Layout.fillWidth: true }
        VorlanexButton {
            objectName: "done"
            text: "Done"
            prominent: true
            onClicked: sheet.done()
        }
    }
}
