// Not bound: Qt 6.4 refuses to let a Loader make a bound component.
import QtQuick
import QtQuick.Layouts
import Vorlanex

// A composer bar: `field` (the default property, typically a SoftDockTextField) above a row of
// `leading` and `trailing` accessories, 28 points high whatever they hold, with at least 8
// points between them; padded by 16 and standing on a glass panel of its own (`panel`) or on a
// lighter well set into the surrounding surface (`inset`). It keeps no state of its own.
Item {
    id: dock
    property int surface: SoftDockSurface.Panel
    property real radius: SoftGlass.radius.dock
    default property Item field
    property alias leading: leadingRow.data
    property alias trailing: trailingRow.data

    readonly property bool dark: ThemeScope.dark

    implicitWidth: column.implicitWidth + 2 * SoftGlass.dock.padding
    implicitHeight: column.implicitHeight + 2 * SoftGlass.dock.padding

    onFieldChanged: {
        if (!field)
            return;
        field.parent = fieldSlot;
        field.width = Qt.binding(() => fieldSlot.width);
    }

    Loader {
        anchors.fill: parent
        sourceComponent: dock.surface === SoftDockSurface.Inset ? insetSurface : panelSurface
    }
    Component {
        id: panelSurface
        SoftGlassPanel {
            radius: dock.radius
            elevation: SoftElevation.Panel
            material: SoftGlassMaterial.Regular
        }
    }
    Component {
        id: insetSurface
        Item {
            id: well
            readonly property var inset: SoftGlass.dockInset(dock.dark, ThemeScope.reduceTransparency)
            SoftShadowOnly {
                anchors.fill: parent
                radius: dock.radius
                shadow: well.inset.shadow
            }
            SoftSquircle {
                objectName: "well"
                anchors.fill: parent
                radius: dock.radius
                fillColor: well.inset.fill
            }
            SoftHairlineOverlay {
                anchors.fill: parent
                radius: dock.radius
                hairline: SoftGlass.hairline(well.inset.hairlineKind, dock.dark, ThemeScope.increasedContrast)
            }
        }
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: SoftGlass.dock.padding
        spacing: SoftGlass.dock.spacing
        Item {
            id: fieldSlot
            Layout.fillWidth: true
            Layout.leftMargin: SoftGlass.dock.fieldPadding
            Layout.rightMargin: SoftGlass.dock.fieldPadding
            implicitWidth: dock.field ? dock.field.implicitWidth : 0
            implicitHeight: dock.field ? dock.field.implicitHeight : 0
        }
        RowLayout {
            objectName: "accessories"
            Layout.fillWidth: true
            Layout.preferredHeight: SoftGlass.dock.rowHeight
            Layout.minimumHeight: SoftGlass.dock.rowHeight
            Layout.maximumHeight: SoftGlass.dock.rowHeight
            spacing: SoftGlass.dock.rowSpacing
            Row {
                id: leadingRow
                Layout.alignment: Qt.AlignVCenter
                spacing: SoftGlass.dock.rowSpacing
            }
            Item {
                objectName: "gap"
                Layout.fillWidth: true
                Layout.minimumWidth: SoftGlass.dock.minimumGap
            }
            Row {
                id: trailingRow
                Layout.alignment: Qt.AlignVCenter
                spacing: SoftGlass.dock.rowSpacing
            }
        }
    }
}
