import QtQuick
import Vorlanex
import Beamwisp

// A holder's 16-point icon: the application's icon when `appID` is set and the application has
// one; otherwise (and while it loads) the kind symbol, 12 points, in the secondary colour. Hidden
// from accessibility.
Item {
    id: icon
    required property string symbol
    property string appID: ""

    implicitWidth: 16
    implicitHeight: 16
    Accessible.ignored: true

    CachedAppIcon {
        id: application
        objectName: "appIcon"
        anchors.fill: parent
        size: 16
        visible: icon.appID !== ""
        bundleID: icon.appID
    }
    VorlanexSymbol {
        objectName: "kindSymbol"
        anchors.centerIn: parent
        visible: !application.visible || !application.hasImage
        name: icon.symbol
        size: 12
        color: icon.ThemeScope.colors.textSecondary
    }
}
