import QtQuick
import QtQuick.Layouts
import Vorlanex

// The running session's texts: the remaining time (or "Until you turn it off") over the end, in
// figures of one width so the text keeps still as it counts down. The first wraps rather than
// lose words beside the chips; the end may be cut, whole in its tool tip. Read as one label.
ColumnLayout {
    id: label
    required property string primary
    property string secondary: ""
    property string accessibleLabel: primary

    spacing: 1
    Accessible.role: Accessible.StaticText
    Accessible.name: accessibleLabel

    VorlanexText {
        objectName: "primary"
        Layout.fillWidth: true
        text: label.primary
        textStyle: "headline"
        tabular: true
        wrapMode: Text.WordWrap
        Accessible.ignored: true
    }
    VorlanexText {
        objectName: "secondary"
        Layout.fillWidth: true
        visible: label.secondary !== ""
        text: label.secondary
        textStyle: "subheadline"
        tabular: true
        color: label.ThemeScope.colors.textSecondary
        maximumLineCount: 1
        elide: Text.ElideRight
        TextFit.elides: true
        Accessible.ignored: true
        VorlanexToolTip {
            text: label.secondary
            visible: pointer.hovered
        }

        HoverHandler {
            id: pointer
        }
    }
}
