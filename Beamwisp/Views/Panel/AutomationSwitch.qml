import QtQuick
import QtQuick.Layouts
import Vorlanex
import Beamwisp

// "Automatic" or "Manual", always as the model has it, and in Manual how many automatic reasons
// are on hold.
ColumnLayout {
    id: block
    objectName: "automationSwitch"
    required property AutomationSwitchModel model

    spacing: 4

    SoftSegmented {
        id: mode
        objectName: "mode"
        // A choice is written to the model, and the segments follow the model again.
        property bool writing: false
        options: ["Automatic", "Manual"]
        selection: block.model.automatic ? "Automatic" : "Manual"
        Accessible.name: "Automatic or Manual"
        onSelectionChanged: {
            if (mode.writing)
                return;
            mode.writing = true;
            block.model.automatic = mode.selection === "Automatic";
            mode.selection = Qt.binding(() => block.model.automatic ? "Automatic" : "Manual");
            mode.writing = false;
        }
        HoverHandler {
            id: pointer
        }
        VorlanexToolTip {
            text: "Manual ignores automatic reasons until you switch back."
            visible: pointer.hovered
        }
    }
    VorlanexText {
        objectName: "onHold"
        Layout.leftMargin: 8
        visible: block.model.caption !== ""
        text: block.model.caption
        textStyle: "subheadline"
        color: block.ThemeScope.colors.textSecondary
    }
}
