pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as QQC2
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// The review of a settings file before it is imported: what it would change (each setting with
// its current and its new value, whole), the commands it would bring in (every line of each, in a
// box of its own that scrolls, wrapped, with the lines it takes there counted above it), the
// settings it could not read, and Cancel (Escape) or Import.
// Between the header and the buttons the review scrolls within the height it is given. Return
// imports only while no command is listed; a command's import takes a click on Import.
ColumnLayout {
    id: sheet
    objectName: "importReviewSheet"
    // The review's texts: fileName, summary, changes, commands, note, importOnReturn.
    required property var review
    required property string title
    required property string commandsWarning
    // The count over a command's box for the lines it takes in the box: "82 lines", empty for one.
    required property var lineCountText
    readonly property bool importOnReturn: sheet.review.importOnReturn === true
    signal apply()
    signal cancel()

    spacing: 12
    implicitWidth: 520
    focus: true
    Keys.onReturnPressed: if (sheet.importOnReturn) sheet.apply()
    Keys.onEnterPressed: if (sheet.importOnReturn) sheet.apply()
    Keys.onEscapePressed: sheet.cancel()

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4
        VorlanexText {
            objectName: "title"
            Layout.fillWidth: true
            text: sheet.title
            textStyle: "headline"
            wrapMode: Text.Wrap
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
            VorlanexToolTip {
                text: sheet.review.fileName ?? ""
                visible: summaryHover.hovered
            }
        }
    }

    // Positioned by hand rather than by layouts, so that wrapped texts take their height from
    // the width they are given.
    VorlanexScrollView {
        id: body
        objectName: "body"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredHeight: content.height
        Layout.minimumHeight: Math.min(content.height, 120)
        contentWidth: availableWidth
        contentHeight: content.height
        clip: true
        QQC2.ScrollBar.vertical.policy: contentHeight > height ? QQC2.ScrollBar.AlwaysOn : QQC2.ScrollBar.AsNeeded

        Column {
            id: content
            // Room on the right for the scroll bar.
            width: body.availableWidth - 12
            spacing: 12

            Rectangle {
                objectName: "changes"
                width: content.width
                height: changeRows.height + 24
                visible: (sheet.review.changes ?? []).length > 0
                radius: 8
                color: Qt.rgba(sheet.ThemeScope.colors.text.r, sheet.ThemeScope.colors.text.g,
                               sheet.ThemeScope.colors.text.b, 0.05)
                Column {
                    id: changeRows
                    // Four tenths of a row for the name, three for each value, 12 between.
                    readonly property int arrowSize: 11
                    readonly property real tenth: (width - arrowSize - 3 * 12) / 10
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 8
                    Repeater {
                        model: sheet.review.changes ?? []
                        delegate: Item {
                            id: change
                            required property var modelData
                            width: changeRows.width
                            height: Math.max(changeTitle.height, changeFrom.height, changeTo.height)
                            Accessible.role: Accessible.StaticText
                            Accessible.name: change.modelData.accessibleName
                            VorlanexText {
                                id: changeTitle
                                objectName: "changeTitle"
                                width: 4 * changeRows.tenth
                                text: change.modelData.title
                                wrapMode: Text.Wrap
                                Accessible.ignored: true
                            }
                            VorlanexText {
                                id: changeFrom
                                objectName: "changeFrom"
                                x: 4 * changeRows.tenth + 12
                                width: 3 * changeRows.tenth
                                text: change.modelData.from
                                color: sheet.ThemeScope.colors.textSecondary
                                wrapMode: Text.Wrap
                                Accessible.ignored: true
                            }
                            VorlanexSymbol {
                                x: 7 * changeRows.tenth + 24
                                y: 4
                                name: "arrow.right"
                                size: changeRows.arrowSize
                                width: size
                                height: size
                                color: sheet.ThemeScope.colors.textTertiary
                                Accessible.ignored: true
                            }
                            VorlanexText {
                                id: changeTo
                                objectName: "changeTo"
                                x: 7 * changeRows.tenth + 36 + changeRows.arrowSize
                                width: 3 * changeRows.tenth
                                text: change.modelData.to
                                wrapMode: Text.Wrap
                                Accessible.ignored: true
                            }
                        }
                    }
                }
            }

            Column {
                objectName: "commands"
                width: content.width
                visible: (sheet.review.commands ?? []).length > 0
                spacing: 8
                Item {
                    width: parent.width
                    height: warning.height
                    VorlanexSymbol {
                        y: 2
                        name: "exclamationmark.triangle.fill"
                        size: 13
                        width: size
                        height: size
                        color: sheet.ThemeScope.colors.warningText
                    }
                    VorlanexText {
                        id: warning
                        objectName: "warning"
                        x: 19
                        width: parent.width - x
                        text: sheet.commandsWarning
                        textStyle: "callout"
                        font.weight: Font.DemiBold
                        color: sheet.ThemeScope.colors.warningText
                        wrapMode: Text.Wrap
                    }
                }
                Repeater {
                    model: sheet.review.commands ?? []
                    delegate: Column {
                        id: command
                        required property var modelData
                        width: content.width
                        spacing: 4
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.heading + ", " + modelData.value
                        Item {
                            width: parent.width
                            height: Math.max(heading.height, lines.height)
                            VorlanexText {
                                id: heading
                                width: parent.width - (lines.visible ? lines.width + 8 : 0)
                                text: command.modelData.heading
                                textStyle: "footnote"
                                color: command.ThemeScope.colors.textSecondary
                                wrapMode: Text.Wrap
                                Accessible.ignored: true
                            }
                            VorlanexText {
                                id: lines
                                objectName: "commandLines"
                                anchors.right: parent.right
                                visible: text !== ""
                                // Wrapped lines count, so a long line padded to push its tail
                                // out of view says how far the box goes.
                                text: sheet.lineCountText(commandText.lineCount)
                                textStyle: "footnote"
                                font.weight: Font.DemiBold
                                color: command.ThemeScope.colors.textSecondary
                                Accessible.ignored: true
                            }
                        }
                        // The command in a box of at most twelve lines that scrolls for the rest.
                        VorlanexFieldBackground {
                            objectName: "commandBox"
                            width: parent.width
                            height: Math.min(commandText.implicitHeight, 12 * commandText.lineHeight) + 2 * commandScroll.y
                            VorlanexScrollView {
                                id: commandScroll
                                x: 8
                                y: 6
                                width: parent.width - 2 * x
                                height: parent.height - 2 * y
                                contentWidth: availableWidth
                                contentHeight: commandText.implicitHeight
                                clip: true
                                QQC2.ScrollBar.vertical.policy: contentHeight > height ? QQC2.ScrollBar.AlwaysOn
                                                                                       : QQC2.ScrollBar.AsNeeded
                                TextEdit {
                                    id: commandText
                                    objectName: "commandText"
                                    readonly property real lineHeight: Typography.lineHeight("monoSmall")
                                    width: commandScroll.availableWidth - 12
                                    text: command.modelData.value
                                    readOnly: true
                                    selectByMouse: true
                                    textFormat: TextEdit.PlainText
                                    wrapMode: TextEdit.WrapAnywhere
                                    font: Typography.font("monoSmall")
                                    color: command.ThemeScope.colors.text
                                    selectionColor: command.ThemeScope.colors.accent
                                    selectedTextColor: "white"
                                    Accessible.ignored: true
                                }
                            }
                        }
                    }
                }
            }

            Item {
                objectName: "note"
                width: content.width
                height: noteText.height
                visible: (sheet.review.note ?? "") !== ""
                VorlanexSymbol {
                    y: 2
                    name: "exclamationmark.triangle"
                    size: 11
                    width: size
                    height: size
                    color: sheet.ThemeScope.colors.textSecondary
                }
                VorlanexText {
                    id: noteText
                    x: 17
                    width: parent.width - x
                    text: sheet.review.note ?? ""
                    textStyle: "footnote"
                    color: sheet.ThemeScope.colors.textSecondary
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Item { Layout.fillWidth: true }
        VorlanexButton {
            objectName: "cancel"
            text: "Cancel"
            onClicked: sheet.cancel()
        }
        // The default button (accent, Return) only while no command is listed.
        VorlanexButton {
            objectName: "import"
            text: "Import"
            prominent: sheet.importOnReturn
            onClicked: sheet.apply()
        }
    }
}
