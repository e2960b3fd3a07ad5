pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// The application of an app condition: a menu button showing its icon and name ("Choose App"
// while none is chosen) that lists the running applications, read as it opens, and
// "Choose App…" for any installed one.
VorlanexButton {
    id: chooser
    required property AppChooserModel model

    Accessible.name: model.title
    onClicked: {
        chooser.model.reload()
        menu.popup(chooser, 0, chooser.height)
    }
    contentItem: RowLayout {
        spacing: 4
        CachedAppIcon {
            objectName: "appIcon"
            visible: chooser.model.bundleID !== ""
            bundleID: chooser.model.bundleID
            size: 16
            Layout.preferredWidth: 16
            Layout.preferredHeight: 16
        }
        VorlanexText {
            objectName: "appTitle"
            text: chooser.model.title
            elide: Text.ElideRight
            // On the button's own face, in the button's colours whatever the theme.
            color: chooser.palette.buttonText
        }
        VorlanexSymbol {
            name: "chevron.down"
            size: 10
            color: chooser.palette.buttonText
        }
    }
    VorlanexMenu {
        id: menu
        Instantiator {
            model: chooser.model.apps
            delegate: VorlanexMenuItem {
                required property var modelData
                required property int index
                text: modelData.name
                onTriggered: chooser.model.choose(index)
            }
            onObjectAdded: (index, item) => menu.insertItem(index, item)
            onObjectRemoved: (index, item) => menu.removeItem(item)
        }
        VorlanexMenuSeparator {}
        VorlanexMenuItem {
            objectName: "chooseOther"
            text: chooser.model.texts.other
            onTriggered: chooser.model.chooseOther()
        }
    }
}
