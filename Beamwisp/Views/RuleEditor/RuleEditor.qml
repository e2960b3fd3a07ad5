pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// The rule editor's sheet: the name and, with two or more conditions, whether all or any must
// hold; the conditions with the "Add Condition" menu; the display switch; and Cancel beside the
// confirm button. Escape cancels wherever the focus is in the sheet's window, once no menu or
// pop-up list is open; Return confirms while the rule can be saved.
FocusScope {
    id: sheet
    required property RuleEditorModel model

    readonly property var texts: model.texts

    implicitWidth: 460
    implicitHeight: 520
    focus: true

    // A shortcut of the window, not a key handler: a menu that closes leaves the focus outside
    // the sheet, where its keys would never come.
    Shortcut {
        sequence: "Escape"
        onActivated: sheet.model.cancel()
    }
    Keys.onReturnPressed: event => {
        event.accepted = sheet.model.canSave
        if (event.accepted) sheet.model.commit()
    }
    Keys.onEnterPressed: event => {
        event.accepted = sheet.model.canSave
        if (event.accepted) sheet.model.commit()
    }

    Rectangle {
        anchors.fill: parent
        color: sheet.ThemeScope.colors.background
    }
    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SettingsForm {
            Layout.fillWidth: true
            Layout.fillHeight: true

            SettingsSection {
                SettingsRow {
                    title: sheet.texts.name
                    VorlanexTextField {
                        objectName: "ruleName"
                        Layout.preferredWidth: 240
                        focus: true
                        text: sheet.model.name
                        placeholderText: sheet.texts.namePlaceholder
                        Accessible.name: sheet.texts.name
                        onTextEdited: sheet.model.name = text
                    }
                }
                SettingsRow {
                    objectName: "matchRow"
                    visible: sheet.model.showsMatch
                    title: sheet.texts.match
                    VorlanexComboBox {
                        objectName: "matchPicker"
                        model: sheet.texts.matchChoices
                        currentIndex: sheet.model.matchIndex
                        Accessible.name: sheet.texts.match
                        onActivated: index => sheet.model.matchIndex = index
                    }
                }
            }
            SettingsSection {
                header: sheet.texts.conditions
                footer: sheet.model.showsEmptyCaption ? sheet.texts.emptyCaption : ""
                Repeater {
                    model: sheet.model.rows
                    delegate: ConditionRow {
                        required property var modelData
                        model: modelData
                    }
                }
                TrailingRow {
                    VorlanexButton {
                        id: add
                        objectName: "addCondition"
                        text: sheet.texts.addCondition
                        // Opened leftwards from the button's trailing edge, or as near it as
                        // leaves "More" room to open beside its item.
                        onClicked: {
                            const anchor = add.mapToItem(null, add.width, 0).x;
                            const leading = placement.leadingEdgeFor(anchor, addMenu.implicitWidth,
                                                                     moreMenu.implicitWidth, add.Window.width);
                            addMenu.popup(add, leading - (anchor - add.width), add.height);
                        }
                        MenuPlacement {
                            id: placement
                        }
                        VorlanexMenu {
                            id: addMenu
                            objectName: "addMenu"
                            Instantiator {
                                model: sheet.model.menuKinds
                                delegate: ConditionKindItem {
                                    onChosen: kind => sheet.model.addCondition(kind)
                                }
                                onObjectAdded: (index, item) => addMenu.insertItem(index, item)
                                onObjectRemoved: (index, item) => addMenu.removeItem(item)
                            }
                            VorlanexMenuSeparator {}
                            VorlanexMenu {
                                id: moreMenu
                                objectName: "moreMenu"
                                title: sheet.texts.more
                                Instantiator {
                                    model: sheet.model.moreKinds
                                    delegate: ConditionKindItem {
                                        onChosen: kind => sheet.model.addCondition(kind)
                                    }
                                    onObjectAdded: (index, item) => moreMenu.insertItem(index, item)
                                    onObjectRemoved: (index, item) => moreMenu.removeItem(item)
                                }
                            }
                        }
                    }
                }
            }
            SettingsSection {
                SettingsRow {
                    title: sheet.texts.keepDisplayOn
                    description: sheet.texts.keepDisplayOnDetail
                    BeamSwitch {
                        objectName: "keepDisplayOn"
                        checked: sheet.model.keepDisplayOn
                        Accessible.name: sheet.texts.keepDisplayOn
                        onToggled: sheet.model.keepDisplayOn = checked
                    }
                }
            }
        }
        BeamHairline {
            Layout.fillWidth: true
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            Item {
                Layout.fillWidth: true
            }
            VorlanexButton {
                objectName: "cancelButton"
                text: sheet.texts.cancel
                onClicked: sheet.model.cancel()
            }
            VorlanexButton {
                objectName: "confirmButton"
                text: sheet.model.confirmTitle
                prominent: true
                enabled: sheet.model.canSave
                onClicked: sheet.model.commit()
            }
        }
    }
}
