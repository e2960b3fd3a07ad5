/*
 * Draws the rule editor over fake services in three passes: the two groups of condition kinds, a
 * blank rule, and the permission notes in two states. Each pass sets up its fakes and editor model
 * first, then gives the snapshot a function that makes the QML sheet over that model. The function
 * captures both by reference, so they must stay alive until the render call returns.
 */
#include "support/Beamwisp/RuleEditorViews.hpp"

#include "VorlanexUI/Snapshot/VorlanexSnapshot.hpp"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <iostream>

// The rule editor's sheet: a listed rule with a row of every kind (location, calendar and
// Bluetooth granted, as on Linux), and a new blank rule; and the permission notes in their
// undetermined and refused states, which occur only where the system asks.
void renderRuleEditorViews(QQmlEngine& engine, const vorlanex::VorlanexSnapshot& snapshot, const QString& into) {
    using vorlanex::AppearanceEnvironment;
    // Sets the properties during creation, so `model` is there when the sheet's bindings first
    // run. Load and creation errors are printed and the caller gets null, which it also gets when
    // the root object is not an item.
    const auto make = [&engine](const QString& file, const QVariantMap& properties) -> QQuickItem* {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Beamwisp/") + file));
        auto* item = qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties));
        for (const auto& error : component.errors()) std::cerr << error.toString().toStdString() << "\n";
        return item;
    };

    // Seven rows a picture: the menu's kinds, then those under "More".
    for (const bool extras : {false, true}) {
        std::vector<beamwisp::ConditionKind> kinds;
        for (const auto kind : beamwisp::ConditionKind::allCases())
            if (kind.isExtra() == extras) kinds.push_back(kind);
        beamwisp::test::RuleEditorViews rows(kinds);
        snapshot.renderBoth(
            [&](const AppearanceEnvironment&) -> QQuickItem* {
                QQuickItem* sheet =
                    make(QStringLiteral("RuleEditor.qml"), {{"model", QVariant::fromValue(rows.editor.get())},
                                                            {"width", 460},
                                                            {"height", extras ? 820 : 980}});
                // Answered after the sheet is made and before the snapshot gets it, so the rows
                // that list networks and volumes are filled in when the picture is taken.
                rows.fake.answerNetworks();
                rows.fake.answerVolumes();
                return sheet;
            },
            QSize(460, extras ? 820 : 980),
            extras ? QStringLiteral("rule-editor-more-kinds") : QStringLiteral("rule-editor-menu-kinds"), into,
            QStringLiteral("Docked at desk"));
    }

    beamwisp::test::FakeConditionEditorServices blankServices;
    const beamwisp::Rule blank{beamwisp::UUID::random(), "", true, beamwisp::RuleMatch::all, {}, false};
    // Declared after blankServices, so it is destroyed first and the services it was given outlive
    // it. The blank rule has an empty name and no conditions, hence the shorter picture.
    beamwisp::RuleEditorModel blankEditor(
        true, [](beamwisp::Rule) {}, [] {}, blank, {}, blankServices.services());
    snapshot.renderBoth(
        [&](const AppearanceEnvironment&) -> QQuickItem* {
            return make(QStringLiteral("RuleEditor.qml"),
                        {{"model", QVariant::fromValue(&blankEditor)}, {"width", 460}, {"height", 520}});
        },
        QSize(460, 520), QStringLiteral("rule-editor-new"), into, QStringLiteral("Untitled Rule"));

    // Undetermined everywhere, then refused with no pane to open (Linux has none).
    for (const bool refused : {false, true}) {
        beamwisp::test::RuleEditorViews notes;
        notes.fake.location =
            refused ? beamwisp::LocationAuthorization::denied : beamwisp::LocationAuthorization::notDetermined;
        notes.fake.calendar =
            refused ? beamwisp::CalendarAuthorization::denied : beamwisp::CalendarAuthorization::notDetermined;
        notes.fake.bluetoothStatus =
            refused ? beamwisp::BluetoothAuthorization::denied : beamwisp::BluetoothAuthorization::notDetermined;
        // The models read their states when made: make them again over these.
        notes.editor = std::make_unique<beamwisp::RuleEditorModel>(
            false, [](beamwisp::Rule) {}, [] {},
            beamwisp::Rule{beamwisp::UUID::random(), "Notes", true, beamwisp::RuleMatch::any, {}, false},
            std::vector<beamwisp::EditableCondition>{}, notes.fake.services());
        // Added to the remade editor: rows given to the one it replaces would have been dropped
        // with it.
        for (const auto kind : {beamwisp::ConditionKind::wifi, beamwisp::ConditionKind::calendarEvent,
                                beamwisp::ConditionKind::bluetoothConnected})
            notes.editor->addCondition(beamwisp::ConditionKind(kind));
        // Repeats the Bluetooth read now that bluetoothStatus has changed, so the row's note
        // agrees with the other two.
        notes.fake.bluetooth.refresh();
        snapshot.renderBoth(
            [&](const AppearanceEnvironment&) -> QQuickItem* {
                return make(QStringLiteral("RuleEditor.qml"),
                            {{"model", QVariant::fromValue(notes.editor.get())}, {"width", 460}, {"height", 600}});
            },
            QSize(460, 760),
            refused ? QStringLiteral("rule-editor-notes-refused") : QStringLiteral("rule-editor-notes-asking"), into,
            QStringLiteral("Notes"));
    }
}
