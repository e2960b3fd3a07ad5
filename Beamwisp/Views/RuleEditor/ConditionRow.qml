import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// One condition of the rule editor: the kind's symbol, its title with the kind's controls under
// it, and the remove button. Every control writes through the row's model at once. The kind's
// controls are loaded by a Loader, which makes them in the document's context: the components
// stay unbound for that.
RowLayout {
    id: row
    required property ConditionRowModel model

    readonly property var texts: model.texts
    readonly property string kind: model.kind

    Layout.fillWidth: true
    Layout.topMargin: 2
    Layout.bottomMargin: 2
    spacing: 8

    Item {
        Layout.alignment: Qt.AlignTop
        implicitWidth: 20
        implicitHeight: 20
        VorlanexSymbol {
            anchors.centerIn: parent
            name: row.model.symbol
            size: 15
            color: row.ThemeScope.colors.textSecondary
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        spacing: 8

        VorlanexText {
            objectName: "conditionTitle"
            Layout.fillWidth: true
            Layout.minimumHeight: 20
            verticalAlignment: Text.AlignVCenter
            text: row.model.title
            wrapMode: Text.Wrap
        }
        Loader {
            objectName: "controls"
            Layout.fillWidth: true
            visible: status === Loader.Ready
            sourceComponent: {
                switch (row.kind) {
                case "wifi": return wifiControls
                case "schedule": return scheduleControls
                case "app": return appControls
                case "process": return processControls
                case "folderBusy": return folderControls
                case "cameraOrMicrophone": return cameraControls
                case "volumeMounted": return volumeControls
                case "cpuAbove": return cpuControls
                case "bluetoothConnected": return bluetoothControls
                case "calendarEvent": return calendarControls
                }
                return null
            }
        }
    }
    RowIconButton {
        objectName: "removeCondition"
        Layout.alignment: Qt.AlignTop
        symbol: "minus.circle"
        label: row.texts.remove
        onClicked: row.model.remove()
    }

    Component {
        id: wifiControls
        WiFiEditor {
            model: row.model.wifi
        }
    }
    Component {
        id: scheduleControls
        ScheduleEditor {
            model: row.model.schedule
        }
    }
    Component {
        id: appControls
        RowLayout {
            spacing: 8
            AppChooser {
                model: row.model.app
            }
            VorlanexComboBox {
                objectName: "appMode"
                model: row.model.appModes
                currentIndex: row.model.appModeIndex
                Accessible.name: row.texts.mode
                onActivated: index => row.model.appModeIndex = index
            }
            Item {
                Layout.fillWidth: true
            }
        }
    }
    Component {
        id: processControls
        VorlanexTextField {
            objectName: "processField"
            text: row.model.processName
            placeholderText: row.texts.processPlaceholder
            Accessible.name: row.texts.processField
            onTextEdited: row.model.processName = text
        }
    }
    Component {
        id: folderControls
        RowLayout {
            spacing: 8
            VorlanexText {
                objectName: "folderTitle"
                Layout.fillWidth: true
                text: row.model.folderTitle
                color: row.model.folderPath === "" ? row.ThemeScope.colors.textSecondary : row.ThemeScope.colors.text
                elide: Text.ElideMiddle
                VorlanexToolTip {
                    text: row.model.folderPath
                    visible: folderHover.hovered && row.model.folderPath !== ""
                }
                HoverHandler {
                    id: folderHover
                }
            }
            VorlanexButton {
                objectName: "chooseFolder"
                text: row.texts.choose
                onClicked: row.model.chooseFolder()
            }
        }
    }
    Component {
        id: cameraControls
        SettingsCaption {
            text: row.texts.cameraCaption
        }
    }
    Component {
        id: volumeControls
        VolumeNameField {
            model: row.model.volume
            title: row.texts.volumeField
        }
    }
    Component {
        id: cpuControls
        RowLayout {
            spacing: 16
            RowLayout {
                spacing: 6
                VorlanexText {
                    objectName: "cpuPercentLabel"
                    text: row.model.cpuPercentLabel
                    tabular: true
                }
                VorlanexSpinBox {
                    objectName: "cpuPercent"
                    // The label beside it says the value: the box is its two step buttons, side by side.
                    contentItem: Item {}
                    background: Item {}
                    implicitWidth: down.indicator.implicitWidth + up.indicator.implicitWidth
                    from: 5
                    to: 100
                    stepSize: 5
                    value: row.model.cpuPercent
                    Accessible.name: row.model.cpuPercentLabel
                    onValueModified: row.model.cpuPercent = value
                }
            }
            RowLayout {
                spacing: 6
                VorlanexText {
                    objectName: "cpuMinutesLabel"
                    text: row.model.cpuMinutesLabel
                    tabular: true
                }
                VorlanexSpinBox {
                    objectName: "cpuMinutes"
                    // The label beside it says the value: the box is its two step buttons, side by side.
                    contentItem: Item {}
                    background: Item {}
                    implicitWidth: down.indicator.implicitWidth + up.indicator.implicitWidth
                    from: 1
                    to: 60
                    value: row.model.cpuMinutes
                    Accessible.name: row.model.cpuMinutesLabel
                    onValueModified: row.model.cpuMinutes = value
                }
            }
        }
    }
    Component {
        id: bluetoothControls
        ColumnLayout {
            spacing: 8
            VorlanexTextField {
                objectName: "deviceField"
                Layout.fillWidth: true
                text: row.model.deviceName
                placeholderText: row.texts.devicePlaceholder
                Accessible.name: row.texts.deviceField
                onTextEdited: row.model.deviceName = text
            }
            BluetoothAccessNote {
                model: row.model.bluetoothNote
            }
        }
    }
    Component {
        id: calendarControls
        CalendarAccessNote {
            model: row.model.calendarNote
        }
    }
}
