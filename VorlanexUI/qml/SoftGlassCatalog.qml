pragma ComponentBehavior: Bound
import QtQuick
import Vorlanex

// The glass kit's sample sheet: every surface, button, control, card and transition, each under
// a caption naming the call that makes it, in a scrolling sheet of the scheme's grey, never
// smaller than 640 × 760.
Rectangle {
    id: catalog
    readonly property SoftGlassCatalogModel model: SoftGlassCatalogModel {}
    readonly property var texts: model.texts
    readonly property bool dark: ThemeScope.dark

    implicitWidth: SoftGlass.catalog.minimumWidth
    implicitHeight: SoftGlass.catalog.minimumHeight
    color: model.background(dark)

    component Caption: Text {
        font.family: Typography.font("body").family
        font.pixelSize: SoftGlass.typography.meta
        font.weight: Font.Medium
        color: catalog.ThemeScope.colors.textSecondary
    }
    component Section: Column {
        required property int number
        spacing: SoftGlass.spacing.s
        Caption {
            text: catalog.model.captions[parent.number - 1]
        }
    }
    component SymbolButton: SoftIconButton {
        required property var entry
        symbol: entry.symbol
        text: entry.label
        help: entry.label
    }
    component Label: Text {
        font.family: Typography.font("body").family
        font.pixelSize: SoftGlass.typography.body
        color: catalog.ThemeScope.colors.text
    }

    VorlanexScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth
        contentHeight: sheet.implicitHeight + 2 * sheet.y

        Column {
            id: sheet
            x: 32
            y: 32
            spacing: SoftGlass.spacing.xxl

            Section {
                number: 1
                SoftGlassPanel {
                    objectName: "panelDemo"
                    radius: 28
                    elevation: SoftElevation.Floating
                    width: 344
                    height: panelStack.implicitHeight + 24
                    Column {
                        id: panelStack
                        x: 12
                        y: 12
                        width: parent.width - 24
                        spacing: SoftGlass.spacing.m
                        Row {
                            width: parent.width
                            spacing: 10
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 28
                                height: 28
                                radius: 14
                                color: Qt.rgba(0.56, 0.56, 0.58, 0.4)
                            }
                            Column {
                                id: contact
                                anchors.verticalCenter: parent.verticalCenter
                                Label {
                                    text: catalog.texts.contact
                                    font.weight: Font.DemiBold
                                }
                                Row {
                                    spacing: 5
                                    Rectangle {
                                        objectName: "statusDot"
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: 6
                                        height: 6
                                        radius: 3
                                        color: SoftGlass.activeColor(catalog.dark)
                                    }
                                    Caption {
                                        text: catalog.texts.activeNow
                                        font.weight: Font.Normal
                                    }
                                }
                            }
                            Item {
                                width: parent.width - 28 - contact.width - 28 - 3 * 10
                                height: 1
                            }
                            SymbolButton {
                                anchors.verticalCenter: parent.verticalCenter
                                entry: catalog.texts.openWindow
                            }
                        }
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: catalog.texts.timestamp
                            font.family: Typography.font("body").family
                            font.pixelSize: SoftGlass.typography.timestamp
                            font.weight: Font.Medium
                            color: catalog.ThemeScope.colors.textTertiary
                        }
                        SoftGlassCard {
                            width: parent.width
                            height: 120
                            radius: 20
                            padding: 0
                            fill: Qt.rgba(0.56, 0.56, 0.58, 0.25)
                        }
                        SoftInputDock {
                            objectName: "dock"
                            width: parent.width
                            surface: SoftDockSurface.Inset
                            radius: 18
                            leading: Repeater {
                                model: catalog.model.dockButtons
                                SymbolButton {
                                    required property var modelData
                                    entry: modelData
                                }
                            }
                            trailing: SoftCapsuleButton {
                                text: catalog.texts.drop
                                prominence: SoftProminence.Secondary
                                keycap: catalog.texts.returnKeycap
                            }
                            SoftDockTextField {
                                objectName: "note"
                                text: catalog.model.note
                                placeholder: catalog.texts.placeholder
                                onTextEdited: catalog.model.note = text
                            }
                        }
                    }
                }
            }

            Section {
                number: 2
                Row {
                    spacing: SoftGlass.spacing.s
                    SoftCapsuleButton {
                        anchors.verticalCenter: parent.verticalCenter
                        text: catalog.texts.primary
                    }
                    SoftCapsuleButton {
                        anchors.verticalCenter: parent.verticalCenter
                        text: catalog.texts.accent
                        prominence: SoftProminence.Accent
                    }
                    SoftCapsuleButton {
                        anchors.verticalCenter: parent.verticalCenter
                        text: catalog.texts.drop
                        prominence: SoftProminence.Secondary
                        keycap: catalog.texts.returnKeycap
                    }
                    SoftCapsuleButton {
                        anchors.verticalCenter: parent.verticalCenter
                        text: catalog.texts.large
                        size: SoftCapsuleSize.Large
                    }
                    SoftCapsuleButton {
                        objectName: "disabledButton"
                        anchors.verticalCenter: parent.verticalCenter
                        text: catalog.texts.disabled
                        prominence: SoftProminence.Secondary
                        enabled: false
                    }
                    SymbolButton {
                        anchors.verticalCenter: parent.verticalCenter
                        entry: catalog.texts.settings
                    }
                    SoftIconButton {
                        anchors.verticalCenter: parent.verticalCenter
                        cornerRadius: 8
                        showsRestingFill: true
                        symbol: catalog.texts.share.symbol
                        text: catalog.texts.share.label
                    }
                }
            }

            Section {
                number: 3
                SoftSegmented {
                    objectName: "segmented"
                    options: catalog.model.segments
                    selection: catalog.model.segment
                    onSelectionChanged: catalog.model.segment = selection
                }
            }

            Section {
                number: 4
                SoftGlassGroup {
                    SoftGlassPanel {
                        radius: 22
                        width: bar.implicitWidth + 16
                        height: bar.implicitHeight + 12
                        Row {
                            id: bar
                            x: 8
                            y: 6
                            spacing: SoftGlass.spacing.xs
                            Repeater {
                                model: catalog.model.barButtons
                                SymbolButton {
                                    required property var modelData
                                    anchors.verticalCenter: parent.verticalCenter
                                    entry: modelData
                                }
                            }
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 1
                                height: 16
                                color: catalog.ThemeScope.colors.separator
                            }
                            SoftCapsuleButton {
                                anchors.verticalCenter: parent.verticalCenter
                                text: catalog.texts.capture
                                prominence: SoftProminence.Accent
                                size: SoftCapsuleSize.Small
                            }
                        }
                    }
                }
            }

            Section {
                number: 5
                Row {
                    spacing: SoftGlass.spacing.m
                    Repeater {
                        model: 3
                        SoftAppear {
                            id: entering
                            required property int index
                            objectName: "appear" + index
                            delay: index * SoftGlass.motion.stagger
                            SoftHover {
                                effect: SoftHoverEffect.Lift
                                liftScale: 1.02
                                SoftGlassCard {
                                    Column {
                                        width: 150
                                        spacing: SoftGlass.spacing.xs
                                        Label {
                                            text: catalog.texts.cardTitle.arg(entering.index + 1)
                                            font.weight: Font.DemiBold
                                        }
                                        Caption {
                                            text: catalog.texts.cardDetail
                                            font.weight: Font.Normal
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }

            Section {
                number: 6
                Item {
                    objectName: "transitionDemo"
                    width: 344
                    height: 110
                    Column {
                        spacing: SoftGlass.spacing.s
                        SoftCapsuleButton {
                            objectName: "toggle"
                            text: catalog.model.toggleTitle
                            prominence: SoftProminence.Secondary
                            size: SoftCapsuleSize.Small
                            onClicked: catalog.model.toggleCard()
                        }
                        SoftGlassPanel {
                            id: popover
                            objectName: "popover"
                            radius: 22
                            elevation: SoftElevation.Floating
                            width: popoverText.implicitWidth + 32
                            height: popoverText.implicitHeight + 32
                            Label {
                                id: popoverText
                                x: 16
                                y: 16
                                text: catalog.texts.popover
                            }
                            states: State {
                                name: "hidden"
                                when: !catalog.model.showsCard
                                PropertyChanges {
                                    target: popover
                                    opacity: 0
                                }
                            }
                            transitions: [
                                SoftAppearTransition {
                                    from: ""
                                    to: "hidden"
                                    removal: true
                                    target: popover
                                },
                                SoftAppearTransition {
                                    from: "hidden"
                                    to: ""
                                    target: popover
                                }
                            ]
                        }
                    }
                }
            }
        }
    }
}
