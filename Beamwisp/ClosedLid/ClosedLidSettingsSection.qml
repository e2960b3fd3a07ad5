import QtQuick
import QtQuick.Controls as QQC2
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// The "Closed Lid" section: the mode's switch with its state below, and the button the state
// calls for. Absent on a computer without a battery.
ColumnLayout {
    id: section
    objectName: "closedLidSection"
    required property ClosedLidSettingsSectionModel model

    visible: model.visible
    implicitWidth: 480
    spacing: 8

    VorlanexText {
        text: section.model.title
        textStyle: "headline"
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            VorlanexText {
                Layout.fillWidth: true
                text: section.model.switchTitle
                textStyle: "body"
                wrapMode: Text.Wrap
            }
            VorlanexText {
                objectName: "closedLidCaption"
                Layout.fillWidth: true
                text: section.model.caption
                textStyle: "footnote"
                color: section.ThemeScope.colors.textSecondary
                wrapMode: Text.Wrap
            }
        }
        QQC2.Switch {
            objectName: "closedLidSwitch"
            checked: section.model.isOn
            enabled: !section.model.working
            Accessible.name: section.model.switchTitle
            onToggled: {
                section.model.setEnabled(checked)
                checked = Qt.binding(() => section.model.isOn)
            }
        }
    }
    QQC2.Button {
        objectName: "closedLidButton"
        visible: section.model.buttonTitle !== ""
        enabled: !section.model.working
        text: section.model.buttonTitle
        onClicked: section.model.pressButton()
    }
}
