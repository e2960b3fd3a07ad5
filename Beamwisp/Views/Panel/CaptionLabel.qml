import QtQuick
import QtQuick.Layouts
import Vorlanex

// The caption under an editor's field: the hint or the duration it reads, in the secondary
// colour, led by a red warning symbol while the field cannot be read.
RowLayout {
    id: caption
    property string text
    property bool showsIcon: false

    spacing: 4

    VorlanexSymbol {
        objectName: "warning"
        visible: caption.showsIcon
        name: "exclamationmark.triangle"
        size: 12
        color: caption.ThemeScope.dark ? "#ff453a" : "#ff3b30"
        Accessible.ignored: true
    }
    VorlanexText {
        Layout.fillWidth: true
        text: caption.text
        textStyle: "subheadline"
        color: caption.ThemeScope.colors.textSecondary
        wrapMode: Text.WordWrap
    }
}
