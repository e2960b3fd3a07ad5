import QtQuick
import QtQuick.Controls as QQC2
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// The welcome page, 520 wide and as tall as its content: the dark header (also the window's title
// area, which moves the window and holds its close button) with the arrow up at the status icon
// when the window knows where it is, the legend, the advice on finding the icon, the starting
// setups, the rows for launch at login, the shortcut and notifications, and the footer. Return
// presses "Done".
FocusScope {
    id: page
    required property OnboardingViewModel model
    readonly property var helpTiming: model.helpAnimation(ThemeScope.reduceMotion)

    implicitWidth: 520
    implicitHeight: column.implicitHeight
    focus: true
    Keys.onReturnPressed: page.model.finish()
    Keys.onEnterPressed: page.model.finish()

    Rectangle {
        anchors.fill: parent
        color: page.ThemeScope.colors.background
    }

    // A positioner, not a layout: its height follows the parts' own as the advice opens and closes.
    Column {
        id: column
        width: page.width
        spacing: 0

        Rectangle {
            id: header
            objectName: "header"
            width: column.width
            height: headerStack.implicitHeight + 32 + 16
            color: BeamStyle.night(page.ThemeScope.increasedContrast)

            DragHandler {
                target: null
                onActiveChanged: {
                    if (active && page.Window.window)
                        page.Window.window.startSystemMove();
                }
            }
            ColumnLayout {
                id: headerStack
                y: 32
                width: parent.width
                spacing: 8
                WispMark {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 88
                    Layout.preferredHeight: 72
                    filled: true
                    color: BeamStyle.amber
                }
                VorlanexText {
                    Layout.alignment: Qt.AlignHCenter
                    text: page.model.title
                    textStyle: "title"
                    color: "white"
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                VorlanexText {
                    objectName: "subtitle"
                    Layout.fillWidth: true
                    Layout.leftMargin: 24
                    Layout.rightMargin: 24
                    horizontalAlignment: Text.AlignHCenter
                    text: page.model.subtitle
                    textStyle: "callout"
                    wrapMode: Text.WordWrap
                    color: Qt.rgba(1, 1, 1, 0.75)
                }
            }
            VorlanexSymbol {
                objectName: "arrow"
                visible: page.model.hasArrow
                x: page.model.arrowOffset + 4
                y: 8
                name: "arrow.up"
                size: 16
                color: BeamStyle.amber
                Accessible.ignored: false
                Accessible.role: Accessible.Graphic
                Accessible.name: page.model.arrowLabel
            }
            QQC2.AbstractButton {
                id: close
                objectName: "close"
                x: 10
                y: 10
                implicitWidth: 20
                implicitHeight: 20
                hoverEnabled: true
                Accessible.role: Accessible.Button
                Accessible.name: page.model.closeLabel
                onClicked: page.model.finish()
                background: Rectangle {
                    radius: width / 2
                    color: Qt.rgba(1, 1, 1, close.hovered ? 0.22 : 0.12)
                    border.width: close.visualFocus ? 2 : 0
                    border.color: page.ThemeScope.colors.accent
                }
                contentItem: Item {
                    VorlanexSymbol {
                        anchors.centerIn: parent
                        name: "xmark"
                        size: 12
                        color: Qt.rgba(1, 1, 1, 0.85)
                    }
                }
            }
        }

        Item {
            width: 1
            height: 16
        }
        ColumnLayout {
            x: 24
            width: column.width - 48
            height: implicitHeight
            spacing: 16

            IconLegend {
                Layout.fillWidth: true
                cells: page.model.legend
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                QQC2.AbstractButton {
                    id: helpToggle
                    objectName: "helpToggle"
                    hoverEnabled: true
                    Accessible.role: Accessible.Button
                    Accessible.name: page.model.helpTitle
                    Accessible.description: page.model.helpValue
                    onClicked: page.model.toggleHelp()
                    contentItem: Row {
                        spacing: 4
                        VorlanexText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: page.model.helpTitle
                            textStyle: "callout"
                            font.underline: helpToggle.hovered || helpToggle.visualFocus
                            color: page.ThemeScope.colors.accentText
                        }
                        VorlanexSymbol {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "chevron.right"
                            size: 9
                            color: page.ThemeScope.colors.accent
                            rotation: page.model.showsHelp ? 90 : 0
                            Behavior on rotation {
                                NumberAnimation {
                                    duration: page.helpTiming.duration
                                    easing: page.helpTiming.easing
                                }
                            }
                        }
                    }
                }
                Item {
                    id: help
                    objectName: "help"
                    property real shownHeight: page.model.showsHelp ? helpText.implicitHeight : 0
                    Layout.fillWidth: true
                    Layout.preferredHeight: shownHeight
                    implicitHeight: shownHeight
                    clip: true
                    opacity: page.model.showsHelp ? 1 : 0
                    Behavior on shownHeight {
                        NumberAnimation {
                            duration: page.helpTiming.duration
                            easing: page.helpTiming.easing
                        }
                    }
                    Behavior on opacity {
                        NumberAnimation {
                            duration: page.helpTiming.duration
                            easing: page.helpTiming.easing
                        }
                    }
                    VorlanexText {
                        id: helpText
                        width: parent.width
                        text: page.model.helpText
                        textStyle: "subheadline"
                        wrapMode: Text.WordWrap
                        color: page.ThemeScope.colors.textSecondary
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                VorlanexText {
                    text: page.model.setupsTitle
                    textStyle: "headline"
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                RowLayout {
                    objectName: "setups"
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: page.model.setups
                        CardEntrance {
                            id: entrance
                            required property var modelData
                            required property int index
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            Layout.preferredWidth: 1
                            implicitHeight: setupCard.implicitHeight
                            animates: page.model.animatesEntrance
                            delay: 0.06 * index
                            SetupCard {
                                id: setupCard
                                objectName: "setup." + entrance.index
                                anchors.fill: parent
                                setup: entrance.modelData
                                onClicked: page.model.choose(entrance.index)
                            }
                        }
                    }
                }
                // Every setup's line in one place, only the chosen one shown: the place keeps the
                // height of the tallest from the start, so that choosing a setup moves nothing.
                Item {
                    objectName: "summary"
                    Layout.fillWidth: true
                    implicitHeight: childrenRect.height
                    Accessible.role: Accessible.StaticText
                    Accessible.name: page.model.summaryAccessibleName
                    Accessible.ignored: page.model.summary === ""
                    Repeater {
                        model: page.model.setups
                        RowLayout {
                            id: line
                            required property var modelData
                            width: parent.width
                            opacity: modelData.selected ? 1 : 0
                            spacing: 4
                            VorlanexSymbol {
                                name: "checkmark"
                                size: 11
                                color: page.ThemeScope.colors.textSecondary
                            }
                            VorlanexText {
                                Layout.fillWidth: true
                                text: line.modelData.summary
                                textStyle: "subheadline"
                                wrapMode: Text.WordWrap
                                color: page.ThemeScope.colors.textSecondary
                                Accessible.ignored: true
                            }
                        }
                    }
                }
            }

            BeamGroupWell {
                Layout.fillWidth: true
                implicitHeight: rows.implicitHeight + 24
                radius: 12
                hoverable: false
                ColumnLayout {
                    id: rows
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 8
                    Loader {
                        Layout.fillWidth: true
                        active: !!page.model.loginItem
                        visible: active
                        sourceComponent: OnboardingLoginRow {
                            item: page.model.loginItem
                            title: page.model.loginTitle
                            approval: page.model.loginApproval
                        }
                    }
                    Loader {
                        Layout.fillWidth: true
                        active: !!page.model.shortcut
                        visible: active
                        sourceComponent: HotKeyRecorder {
                            model: page.model.shortcut
                        }
                    }
                    Loader {
                        Layout.fillWidth: true
                        active: !!page.model.notifications
                        visible: active
                        sourceComponent: OnboardingNotificationsRow {
                            model: page.model.notifications
                        }
                    }
                }
            }
        }

        Item {
            width: 1
            height: 16
        }
        BeamHairline {
            width: column.width
            height: implicitHeight
        }
        Item {
            width: 1
            height: 12
        }
        RowLayout {
            x: 24
            width: column.width - 48
            height: implicitHeight
            spacing: 8
            VorlanexText {
                Layout.fillWidth: true
                text: page.model.footer
                textStyle: "subheadline"
                wrapMode: Text.WordWrap
                color: page.ThemeScope.colors.textSecondary
            }
            SoftCapsuleButton {
                objectName: "done"
                text: page.model.doneTitle
                prominence: SoftProminence.Accent
                size: SoftCapsuleSize.Regular
                accent: BeamStyle.indigo
                onClicked: page.model.finish()
            }
        }
        Item {
            width: 1
            height: 12
        }
    }
}
