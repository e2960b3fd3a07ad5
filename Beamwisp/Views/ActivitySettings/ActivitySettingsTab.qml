pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as QQC2
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// The History tab: the last seven days as a chart with their total, the events newest first a
// page at a time (rows are made as they scroll into view), and clearing after a confirmation.
ColumnLayout {
    id: tab
    objectName: "activitySettingsTab"
    required property ActivitySettingsTabModel model
    readonly property var texts: model.texts

    // A layout's implicit size is its contents': the chart asks for the tab's width, the list
    // for its height.
    spacing: 10

    RowLayout {
        Layout.fillWidth: true
        VorlanexText {
            Layout.fillWidth: true
            text: tab.texts.chartTitle
            textStyle: "headline"
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        VorlanexText {
            objectName: "weekTotal"
            text: tab.model.totalText
            tabular: true
            color: tab.ThemeScope.colors.textSecondary
        }
    }
    WeekChart {
        Layout.fillWidth: true
        Layout.preferredWidth: 480
        Layout.fillHeight: false  // the list below takes the height left
        Layout.preferredHeight: 140
        series: tab.model.series
        dayLabels: tab.model.dayLabels
        hoursMax: tab.model.hoursAxisMax
        legendVisible: tab.model.legendVisible
        empty: tab.model.chartEmpty
        emptyText: tab.texts.noTime
        accessibleName: tab.texts.chartAccessibleName
        hoursLabel: hours => tab.model.hoursLabel(hours)
    }

    VorlanexText {
        Layout.topMargin: 8
        text: tab.texts.listTitle
        textStyle: "headline"
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    VorlanexText {
        objectName: "noEvents"
        visible: tab.model.empty
        text: tab.texts.noEvents
        color: tab.ThemeScope.colors.textSecondary
    }
    Item {
        visible: tab.model.empty
        Layout.fillHeight: true
    }
    ListView {
        id: list
        objectName: "activityList"
        visible: !tab.model.empty
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumHeight: 120
        Layout.preferredHeight: 280
        clip: true
        spacing: 4
        // Only the rows in view are made when the tab opens; the rest as they scroll in.
        cacheBuffer: 0
        model: tab.model.rows
        QQC2.ScrollBar.vertical: VorlanexScrollBar {}
        delegate: ActivityRow {
            width: ListView.view.width
        }
    }
    LinkButton {
        objectName: "showEarlier"
        visible: tab.model.showsEarlier
        text: tab.texts.earlierButton
        onClicked: tab.model.showEarlier()
    }
    RowLayout {
        Layout.fillWidth: true
        Item { Layout.fillWidth: true }
        VorlanexButton {
            objectName: "clearHistory"
            text: tab.texts.clearButton
            enabled: !tab.model.empty
            onClicked: tab.model.requestClear()
        }
    }
    Connections {
        target: tab.model
        function onConfirmingClearChanged() {
            if (tab.model.confirmingClear) confirm.open()
            else confirm.close()
        }
    }
    // The confirmation: its title, what clearing does, the cancel button and the destructive one.
    VorlanexPopup {
        id: confirm
        objectName: "clearConfirmation"
        x: (tab.width - width) / 2
        y: 80
        width: Math.min(380, tab.width)
        modal: true
        padding: 16
        onClosed: tab.model.cancelClear()
        contentItem: ColumnLayout {
            spacing: 10
            Accessible.role: Accessible.AlertMessage
            Accessible.name: tab.texts.confirmTitle
            VorlanexText {
                Layout.fillWidth: true
                text: tab.texts.confirmTitle
                textStyle: "headline"
                wrapMode: Text.Wrap
            }
            VorlanexText {
                Layout.fillWidth: true
                text: tab.texts.confirmMessage
                wrapMode: Text.Wrap
            }
            VorlanexDialogButtonBox {
                Layout.fillWidth: true
                standardButtons: QQC2.DialogButtonBox.Cancel
                onRejected: confirm.close()
                VorlanexButton {
                    objectName: "confirmClear"
                    text: tab.texts.confirmButton
                    QQC2.DialogButtonBox.buttonRole: QQC2.DialogButtonBox.DestructiveRole
                    onClicked: tab.model.confirmClear()
                }
            }
        }
    }
}
