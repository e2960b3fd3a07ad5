pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as QQC2
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// The "Choose an Application" window's content: the search field, the matching applications with
// their icons, and "Cancel" and "Choose". Typing filters; the arrows move the selection, Return
// chooses it, Escape cancels, a double click chooses its row at once.
Rectangle {
    id: view
    objectName: "appPicker"
    required property AppPickerModel model

    implicitWidth: 360
    implicitHeight: 420
    color: ThemeScope.colors.background

    Shortcut {
        sequence: "Escape"
        onActivated: view.model.cancel()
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
                objectName: "search"
                Layout.fillWidth: true
                placeholderText: "Search"
                text: view.model.query
                onTextEdited: view.model.query = text
                onAccepted: view.model.choose()
                Keys.onUpPressed: view.model.move(-1)
                Keys.onDownPressed: view.model.move(1)
                Keys.onPressed: event => {
                    if (event.key === Qt.Key_PageUp || event.key === Qt.Key_PageDown) {
                        view.model.move((event.key === Qt.Key_PageUp ? -1 : 1) * Math.max(1, Math.floor(list.height / 36)))
                        event.accepted = true
                    }
                }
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
            Layout.margins: 4
            clip: true
            model: view.model.rows
            currentIndex: view.model.current
            highlightMoveDuration: 0
            boundsBehavior: Flickable.StopAtBounds
            QQC2.ScrollBar.vertical: VorlanexScrollBar {}
            delegate: Rectangle {
                id: row
                required property var modelData
                required property int index
                readonly property bool selected: view.model.current === index
                width: ListView.view.width
                // A long name wraps to a second line rather than being cut.
                implicitHeight: Math.max(36, name.implicitHeight + 12)
                radius: 5
                color: selected ? view.ThemeScope.colors.highlight : "transparent"
                Accessible.role: Accessible.ListItem
                Accessible.name: modelData.name
                Accessible.selected: selected

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    spacing: 8
                    CachedAppIcon {
                        objectName: "appIcon"
                        bundleID: row.modelData.bundleID
                        size: 24
                        Layout.preferredWidth: 24
                        Layout.preferredHeight: 24
                        VorlanexSymbol {
                            anchors.centerIn: parent
                            size: 18
                            name: "macwindow"
                            visible: !parent.hasImage
                            color: row.selected ? view.ThemeScope.colors.highlightedText : view.ThemeScope.colors.textSecondary
                        }
                    }
                    VorlanexText {
                        id: name
                        objectName: "appName"
                        Layout.fillWidth: true
                        textStyle: "body"
                        text: row.modelData.name
                        wrapMode: Text.Wrap
                        color: row.selected ? view.ThemeScope.colors.highlightedText : view.ThemeScope.colors.text
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: view.model.current = row.index
                    onDoubleClicked: view.model.chooseRow(row.index)
                }
            }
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
            Item { Layout.fillWidth: true }
            VorlanexButton {
                objectName: "cancel"
                text: "Cancel"
                onClicked: view.model.cancel()
            }
            VorlanexButton {
                objectName: "choose"
                text: "Choose"
                prominent: true
                enabled: view.model.canChoose
                onClicked: view.model.choose()
            }
        }
    }
}
