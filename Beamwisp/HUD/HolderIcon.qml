import QtQuick
import Vorlanex

// A holder's 16-point icon: the application's icon when `appID` is set and an `appIcon` component
// draws icons (it gets `appID` and, as `placeholder`, the kind symbol); otherwise the kind symbol,
// 12 points, in the secondary colour. Hidden from accessibility.
Item {
    id: icon
    required property string symbol
    property string appID: ""
    property Component appIcon: null

    implicitWidth: 16
    implicitHeight: 16
    Accessible.ignored: true

    Loader {
        id: application
        anchors.fill: parent
        active: icon.appID !== "" && icon.appIcon !== null
        sourceComponent: icon.appIcon
        onLoaded: {
            item.appID = Qt.binding(() => icon.appID);
            item.placeholder = Qt.binding(() => icon.symbol);
        }
    }
    VorlanexSymbol {
        objectName: "kindSymbol"
        anchors.centerIn: parent
        visible: !application.active
        name: icon.symbol
        size: 12
        color: icon.ThemeScope.colors.textSecondary
    }
}
