pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as QQC2
import Vorlanex
import Beamwisp

// One weekday of a schedule: its letter in a 24-point circle, indigo and white while on, a faint
// fill while off (and a ring with increased contrast). Its full name is its tooltip and what
// screen readers say.
QQC2.AbstractButton {
    id: day
    required property string symbol
    required property string name
    required property bool isOn

    signal toggled(bool on)

    // The primary text colour at `opacity`.
    function tinted(opacity) {
        const text = day.ThemeScope.colors.text
        return Qt.rgba(text.r, text.g, text.b, opacity)
    }

    implicitWidth: 24
    implicitHeight: 24
    padding: 0
    checkable: false
    Accessible.role: Accessible.CheckBox
    Accessible.name: name
    Accessible.checkable: true
    Accessible.checked: isOn
    VorlanexToolTip {
        text: name
        visible: parent.hovered
    }
    onClicked: day.toggled(!day.isOn)

    contentItem: VorlanexText {
        text: day.symbol
        textStyle: "sectionLabel"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: day.isOn ? "white" : day.ThemeScope.colors.textSecondary
    }
    background: Rectangle {
        radius: width / 2
        color: day.isOn ? BeamStyle.indigo : day.tinted(0.08)
        border.width: day.visualFocus ? 2 : (!day.isOn && day.ThemeScope.increasedContrast ? 1 : 0)
        border.color: day.visualFocus ? day.ThemeScope.colors.accent : day.tinted(0.45)
    }
}
