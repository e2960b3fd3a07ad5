pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex

// One group of a settings form: an optional header, the rows on a rounded well, and an optional
// footer, a caption or a row of controls (footerContent) or both.
ColumnLayout {
    id: section
    property string header
    property string footer
    default property alias rows: body.data
    property alias footerContent: footerRow.data

    Layout.fillWidth: true
    spacing: 6

    VorlanexText {
        objectName: "header"
        Layout.fillWidth: true
        visible: section.header !== ""
        text: section.header
        textStyle: "headline"
        elide: Text.ElideRight
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Rectangle {
        Layout.fillWidth: true
        implicitWidth: body.implicitWidth + 2 * body.x
        implicitHeight: body.implicitHeight + 2 * body.y
        radius: 10
        color: section.ThemeScope.colors.elevated
        border.width: 1
        border.color: section.ThemeScope.colors.separator
        ColumnLayout {
            id: body
            x: 14
            y: 10
            width: parent.width - 2 * x
            spacing: 12
        }
    }
    VorlanexText {
        objectName: "footer"
        Layout.fillWidth: true
        visible: section.footer !== ""
        text: section.footer
        textStyle: "footnote"
        color: section.ThemeScope.colors.textSecondary
        wrapMode: Text.Wrap
    }
    RowLayout {
        id: footerRow
        Layout.fillWidth: true
        visible: children.length > 0
        spacing: 8
    }
}
