import QtQuick
import QtQuick.Layouts
import Vorlanex

// The standard onboarding, 640 × 480: a welcome page (icon or illustration, title, tagline and
// highlights), the permissions with their live state and a button for each one still to grant,
// and a final page with the application's accessory. Escape finishes, as there is no separate
// dismiss. The page lives in the model.
Item {
    id: view
    required property OnboardingModel model
    required property var content
    property VorlanexOnboardingTheme theme: VorlanexOnboardingTheme { colors: view.ThemeScope.colors }
    readonly property size size: Qt.size(640, 480)
    readonly property Item shell: shell
    signal finish()

    implicitWidth: size.width
    implicitHeight: size.height
    width: size.width
    height: size.height

    VorlanexOnboardingShell {
        id: shell
        anchors.fill: parent
        theme: view.theme
        page: view.model.page
        pageCount: view.model.pageCount
        finishTitle: view.content.finishTitle
        continueIsPrimary: view.model.continueIsPrimary
        onPageChanged: view.model.page = page
        onFinish: view.finish()
        content: Component {
            Item {
                id: pageView
                required property int page
                Loader {
                    anchors.fill: parent
                    sourceComponent: pageView.page === 0 ? welcome : pageView.page === 1 ? permissions : finalPage
                }
            }
        }
    }
    Connections {
        target: view.model
        function onChanged() { shell.page = view.model.page }
    }

    Component {
        id: welcome
        ColumnLayout {
            objectName: "welcomePage"
            spacing: 14
            Loader {
                objectName: "illustration"
                Layout.alignment: Qt.AlignHCenter
                active: view.content.illustration !== null
                visible: active
                sourceComponent: view.content.illustration
            }
            OnboardingAppIcon {
                objectName: "appIcon"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 96
                Layout.preferredHeight: 96
                visible: view.content.illustration === null
                Accessible.ignored: true
            }
            Text {
                Layout.fillWidth: true
                text: view.content.welcomeTitle
                font.pixelSize: 26
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                color: ThemeScope.colors.text
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                Layout.fillWidth: true
                text: view.content.tagline
                font.pixelSize: 15
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                color: view.theme.secondaryText
            }
            ColumnLayout {
                objectName: "highlights"
                Layout.topMargin: 10
                Layout.maximumWidth: 440
                Layout.alignment: Qt.AlignLeft
                spacing: 12
                Repeater {
                    model: view.content.highlightRows
                    RowLayout {
                        id: highlight
                        required property var modelData
                        spacing: 12
                        Layout.fillWidth: true
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.text
                        OnboardingIcon {
                            objectName: "highlightIcon"
                            systemImage: highlight.modelData.systemImage
                            textStyle: "title3"
                            size: 28
                            theme: view.theme
                            Layout.alignment: view.theme.iconTile !== null ? Qt.AlignVCenter : Qt.AlignBaseline
                        }
                        Text {
                            objectName: "highlightText"
                            Layout.fillWidth: true
                            Layout.alignment: view.theme.iconTile !== null ? Qt.AlignVCenter : Qt.AlignBaseline
                            text: highlight.modelData.text
                            font.pixelSize: 13
                            wrapMode: Text.WordWrap
                            color: ThemeScope.colors.text
                        }
                    }
                }
            }
            Item { Layout.fillHeight: true }
        }
    }

    Component {
        id: permissions
        ColumnLayout {
            objectName: "permissionsPage"
            spacing: 14
            Text {
                text: "Permissions"
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: ThemeScope.colors.text
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                Layout.fillWidth: true
                text: view.content.permissionsIntro
                font.pixelSize: 13
                wrapMode: Text.WordWrap
                color: view.theme.secondaryText
            }
            Item {
                objectName: "card"
                Layout.fillWidth: true
                implicitHeight: rows.implicitHeight
                SoftSquircle {
                    anchors.fill: parent
                    radius: view.theme.cardRadius
                    fillColor: view.theme.cardFill
                    strokeColor: view.theme.cardBorder
                    strokeWidth: view.theme.hairline
                }
                ColumnLayout {
                    id: rows
                    anchors.left: parent.left
                    anchors.right: parent.right
                    spacing: 0
                    Repeater {
                        model: view.model.rows
                        ColumnLayout {
                            id: row
                            required property var modelData
                            required property int index
                            Layout.fillWidth: true
                            spacing: 0
                            OnboardingSeparator {
                                Layout.fillWidth: true
                                visible: row.index > 0
                                theme: view.theme
                            }
                            OnboardingPermissionRow {
                                Layout.fillWidth: true
                                row: row.modelData
                                theme: view.theme
                                onActionClicked: view.model.runAction(row.modelData.id)
                            }
                        }
                    }
                }
            }
            RowLayout {
                objectName: "tip"
                visible: view.content.hasTip
                Layout.fillWidth: true
                spacing: 8
                Accessible.role: Accessible.StaticText
                Accessible.name: view.content.tipText
                VorlanexSymbol {
                    name: "lightbulb"
                    size: 13
                    color: view.theme.tipIcon
                    Accessible.ignored: true
                    Layout.preferredWidth: 13
                    Layout.preferredHeight: 13
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 1  // on the tip's first line
                }
                Text {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    text: view.content.tipText
                    font.pixelSize: 12
                    wrapMode: Text.WordWrap
                    color: view.theme.secondaryText
                }
            }
            Item { Layout.fillHeight: true }
        }
    }

    Component {
        id: finalPage
        ColumnLayout {
            objectName: "finalPage"
            spacing: 14
            Item { Layout.fillHeight: true }
            Loader {
                objectName: "accessory"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 16
                active: view.content.finalPageAccessory !== null
                sourceComponent: view.content.finalPageAccessory
            }
            Item { Layout.fillHeight: true }
        }
    }
}
