pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as QQC2
import QtQuick.Layouts
import Vorlanex

// The frame of a paged onboarding: one page at a time, sliding in, over a footer with the page
// dots, Back and Continue (the finish button on the last page). Left, Right and Escape navigate
// and Return presses the prominent footer button. `content` is made for each page with the page
// number as `page`; `page` belongs to the caller, and a page out of range shows as the nearest
// one. Escape emits `dismiss` when `hasDismiss`, else `finish`.
Item {
    id: shell
    property int page: 0
    property int pageCount: 1
    property string finishTitle
    property bool continueIsPrimary: true
    property bool hasDismiss: false
    property Component content
    property VorlanexOnboardingTheme theme: VorlanexOnboardingTheme { colors: shell.ThemeScope.colors }
    readonly property OnboardingShellState shellState: shellState
    readonly property Item currentPage: pageArea.current
    signal finish()
    signal dismiss()

    OnboardingShellState {
        id: shellState
        pageCount: shell.pageCount
        page: shell.page
        reduceMotion: shell.ThemeScope.reduceMotion
    }

    function perform(action) {
        const target = shellState.step(action);
        if (target >= 0) {
            shell.page = target;
        } else if (action === OnboardingShellState.Finish) {
            shell.finish();
        } else if (action === OnboardingShellState.Dismiss) {
            if (shell.hasDismiss) shell.dismiss(); else shell.finish();
        }
    }

    Rectangle {
        anchors.fill: parent
        color: shell.theme.background ?? shell.ThemeScope.colors.background
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            id: pageArea
            objectName: "pageArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 40
            Layout.rightMargin: 40
            Layout.topMargin: 28
            clip: true
            property Item current: null
            property int shownPage: -1

            function showPage() {
                const number = shellState.current;
                if (number === shownPage || !shell.content) return;
                const outgoing = current;
                const first = shownPage < 0;
                shownPage = number;
                current = shell.content.createObject(pageArea, {page: number, width: pageArea.width,
                                                                height: pageArea.height});
                if (!current) return;
                current.width = Qt.binding(() => pageArea.width);
                current.height = Qt.binding(() => pageArea.height);
                if (outgoing) {
                    leaving.target = outgoing;
                    leaving.restart();
                }
                if (!first) {
                    entering.target = current;
                    current.opacity = 0;
                    current.x = shellState.insertionOffset;
                    entering.restart();
                }
            }
            Component.onCompleted: showPage()
            Connections {
                target: shellState
                function onChanged() { pageArea.showPage() }
            }

            ParallelAnimation {
                id: entering
                property Item target
                NumberAnimation {
                    target: entering.target; property: "opacity"; to: 1
                    duration: shellState.animation.duration; easing: shellState.animation.easing
                }
                NumberAnimation {
                    target: entering.target; property: "x"; to: 0
                    duration: shellState.animation.duration; easing: shellState.animation.easing
                }
            }
            SequentialAnimation {
                id: leaving
                property Item target
                NumberAnimation {
                    target: leaving.target; property: "opacity"; to: 0
                    duration: shellState.animation.duration; easing: shellState.animation.easing
                }
                ScriptAction { script: leaving.target.destroy() }
            }
        }

        OnboardingSeparator {
            objectName: "separator"
            Layout.fillWidth: true
            theme: shell.theme
        }

        RowLayout {
            objectName: "footer"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 14
            Layout.bottomMargin: 14
            spacing: 10

            Row {
                objectName: "dots"
                spacing: 7
                Accessible.role: Accessible.StaticText
                Accessible.name: shellState.positionText
                Repeater {
                    model: shellState.count
                    Rectangle {
                        required property int index
                        width: 7
                        height: 7
                        radius: 3.5
                        color: index === shellState.current ? (shell.theme.currentDot ?? shell.theme.accent)
                                                       : shell.theme.otherDot
                        Accessible.ignored: true
                    }
                }
            }
            Item { Layout.fillWidth: true }
            OnboardingButton {
                objectName: "back"
                visible: !shellState.isFirst
                text: shellState.backTitle
                theme: shell.theme
                onClicked: shell.perform(OnboardingShellState.Back)
            }
            OnboardingButton {
                id: forward
                objectName: shellState.isLast ? "finish" : "continue"
                text: shellState.isLast ? shell.finishTitle : shellState.continueTitle
                primary: shellState.isLast || shell.continueIsPrimary
                theme: shell.theme
                onClicked: shell.perform(shellState.isLast ? OnboardingShellState.Finish : OnboardingShellState.Next)
            }
        }
    }

    // The hidden key layer: the pager's keys, each off where it does nothing; Return presses the
    // prominent footer button.
    Shortcut {
        objectName: "leftKey"
        sequence: "Left"
        enabled: shellState.leftAction !== OnboardingShellState.None
        onActivated: shell.perform(shellState.leftAction)
    }
    Shortcut {
        objectName: "rightKey"
        sequence: "Right"
        enabled: shellState.rightAction !== OnboardingShellState.None
        onActivated: shell.perform(shellState.rightAction)
    }
    Shortcut {
        objectName: "escapeKey"
        sequence: "Escape"
        enabled: shellState.escapeAction !== OnboardingShellState.None
        onActivated: shell.perform(shellState.escapeAction)
    }
    Shortcut {
        objectName: "returnKey"
        sequences: ["Return", "Enter"]
        onActivated: forward.clicked()
    }
}
