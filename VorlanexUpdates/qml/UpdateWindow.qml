pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex
import VorlanexUpdates

// The update window's content after a check: what was found, its notes, how the download went,
// and "Download" while there is something to download.
ColumnLayout {
    id: window
    required property UpdateWindowModel model

    implicitWidth: 420
    spacing: 10

    VorlanexText {
        Layout.fillWidth: true
        textStyle: "headline"
        wrapMode: Text.Wrap
        text: window.model.heading
        Accessible.role: Accessible.Heading
    }
    VorlanexText {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: window.model.detail
        color: window.ThemeScope.colors.textSecondary
    }
    VorlanexScrollView {
        visible: window.model.notes !== ""
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(notes.implicitHeight, 160)
        VorlanexText {
            id: notes
            width: window.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: window.model.notes
        }
    }
    VorlanexText {
        objectName: "status"
        visible: text !== ""
        Layout.fillWidth: true
        textStyle: "callout"
        wrapMode: Text.Wrap
        text: window.model.status
    }
    RowLayout {
        Layout.alignment: Qt.AlignRight
        spacing: 8
        VorlanexButton {
            text: window.model.closeTitle
            onClicked: window.model.close()
        }
        VorlanexButton {
            objectName: "download"
            visible: window.model.canDownload
            prominent: true
            text: window.model.downloadTitle
            onClicked: window.model.download()
        }
    }
}
