pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as QQC2
import Vorlanex

// The content of an About window: icon, name, descriptor, version, the help links and the
// copyright, in a column 340 wide.
Item {
    id: about
    required property AboutModel model

    implicitWidth: 340
    implicitHeight: column.implicitHeight + 2 * 28

    Column {
        id: column
        x: 28
        y: 28
        width: about.width - 2 * 28
        spacing: 10

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: about.model.icon.toString() !== ""
            source: about.model.icon
            width: 96
            height: 96
            sourceSize: Qt.size(192, 192)
            smooth: true
            mipmap: true
            Accessible.ignored: true
        }
        VorlanexText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textStyle: "title"
            text: about.model.appName
        }
        VorlanexText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: about.model.descriptor
            color: about.ThemeScope.colors.textSecondary
        }
        TextEdit {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            readOnly: true
            selectByMouse: true
            font: Typography.font("monoSmall")
            color: about.ThemeScope.colors.textSecondary
            selectionColor: about.ThemeScope.colors.highlight
            selectedTextColor: about.ThemeScope.colors.highlightedText
            text: about.model.versionText
        }
        Item {
            width: parent.width
            height: 9
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: 1
                color: about.ThemeScope.colors.separator
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            Repeater {
                model: about.model.linkTitles
                QQC2.AbstractButton {
                    id: link
                    required property string modelData
                    required property int index
                    text: modelData
                    hoverEnabled: true
                    Accessible.role: Accessible.Link
                    Accessible.name: text
                    contentItem: VorlanexText {
                        textStyle: "footnote"
                        text: link.text
                        font.underline: link.hovered
                        color: about.ThemeScope.colors.textSecondary
                    }
                    onClicked: about.model.openLink(index)
                }
            }
        }
        VorlanexText {
            visible: text !== ""
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textStyle: "caption"
            text: about.model.copyright
            color: about.ThemeScope.colors.textTertiary
        }
    }
}
