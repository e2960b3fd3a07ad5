pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as QQC2
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// The "Keep Awake While a Process Runs" window's content: the search field, the user's processes
// (or the typed one of another user), and "Keep Awake". Return acts on what the picker resolves,
// Escape closes, a double click acts on its row at once.
Rectangle {
    id: view
    objectName: "processPicker"
    required property ProcessPickerViewModel model

    implicitWidth: 560
    implicitHeight: 420
    color: ThemeScope.colors.background

    Shortcut {
        sequence: "Escape"
        onActivated: view.model.close()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 8
            VorlanexSymbol {
                size: 14
                Layout.preferredWidth: size
                Layout.preferredHeight: size
                name: "magnifyingglass"
                color: view.ThemeScope.colors.textSecondary
            }
            VorlanexTextField {
                id: search
                objectName: "search"
                Layout.fillWidth: true
                placeholderText: "Name, PID or command"
                text: view.model.query
                onTextEdited: view.model.query = text
                onAccepted: view.model.submit()
                Accessible.name: "Search"
                Component.onCompleted: forceActiveFocus()
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: view.ThemeScope.colors.separator
        }
        ListView {
            id: list
            objectName: "list"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: count > 0
            clip: true
            model: view.model.rows
            QQC2.ScrollBar.vertical: VorlanexScrollBar {}
            delegate: Rectangle {
                id: row
                required property var modelData
                readonly property bool selected: view.model.selection === modelData.pid
                width: ListView.view.width
                implicitHeight: content.implicitHeight + 4
                radius: 5
                color: selected ? view.ThemeScope.colors.highlight : "transparent"
                Accessible.role: Accessible.ListItem
                Accessible.name: modelData.name + ", " + modelData.detail + (modelData.cpuLabel === "" ? "" : ", "
                                 + modelData.cpuLabel) + ", PID " + modelData.pid
                Accessible.selected: selected

                RowLayout {
                    id: content
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    spacing: 12
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        VorlanexText {
                            Layout.fillWidth: true
                            textStyle: "body"
                            text: row.modelData.name
                            elide: Text.ElideRight
                            color: row.selected ? view.ThemeScope.colors.highlightedText : view.ThemeScope.colors.text
                        }
                        VorlanexText {
                            Layout.fillWidth: true
                            textStyle: "subheadline"
                            text: row.modelData.detail
                            elide: Text.ElideMiddle
                            color: row.selected ? view.ThemeScope.colors.highlightedText : view.ThemeScope.colors.textSecondary
                        }
                    }
                    VorlanexText {
                        Layout.preferredWidth: 44
                        horizontalAlignment: Text.AlignRight
                        visible: row.modelData.cpu !== ""
                        textStyle: "callout"
                        tabular: true
                        text: row.modelData.cpu
                        color: row.selected ? view.ThemeScope.colors.highlightedText : view.ThemeScope.colors.textSecondary
                    }
                    VorlanexText {
                        Layout.preferredWidth: 52
                        horizontalAlignment: Text.AlignRight
                        textStyle: "callout"
                        tabular: true
                        text: String(row.modelData.pid)
                        color: row.selected ? view.ThemeScope.colors.highlightedText : view.ThemeScope.colors.textSecondary
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: view.model.selection = row.modelData.pid
                    onDoubleClicked: view.model.keepAwake(row.modelData.pid)
                }
                HoverHandler {
                    id: rowHover
                }
                VorlanexToolTip {
                    text: row.modelData.detail
                    visible: rowHover.hovered
                }
            }
        }
        VorlanexText {
            objectName: "empty"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: list.count === 0
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            textStyle: "callout"
            color: view.ThemeScope.colors.textSecondary
            text: view.model.emptyText
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: view.ThemeScope.colors.separator
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 8
            VorlanexText {
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                textStyle: "subheadline"
                text: "Ends when the process exits."
                elide: Text.ElideRight
                color: view.ThemeScope.colors.textSecondary
            }
            VorlanexButton {
                objectName: "cancel"
                text: "Cancel"
                onClicked: view.model.close()
            }
            VorlanexButton {
                objectName: "keepAwake"
                text: "Keep Awake"
                prominent: true
                enabled: view.model.canKeepAwake
                onClicked: view.model.submit()
            }
        }
    }
}
