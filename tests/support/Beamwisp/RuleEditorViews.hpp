/*
 * Fills the fake services first, then builds a rule from each kind's template condition and hands
 * both to a RuleEditorModel. The load cases take live row models out of that editor and wrap them
 * as QVariants, so they are usable only while this struct lives. A rule the editor finishes, or a
 * cancel, comes back through callbacks that write into the struct's own fields.
 */
#pragma once

#include "Beamwisp/Views/RuleEditor/RuleEditorModel.hpp"
#include "support/Beamwisp/FakeConditionEditorServices.hpp"

#include <QString>
#include <QVariantMap>

#include <map>
#include <memory>
#include <vector>

namespace beamwisp::test {

// The rule editor's views over fake services: one condition row of every kind (or of the kinds
// given) in an editor, and the properties each QML file of the editor is made with.
struct RuleEditorViews {
    RuleEditorViews() : RuleEditorViews(allKinds()) {}
    explicit RuleEditorViews(const std::vector<ConditionKind>& kinds) {
        fake.current = "Office";
        fake.known = {"Home", "Office"};
        fake.volumes = {"Backup"};
        fake.running = {{"org.gnome.TextEditor", "Text Editor"}};
        Rule rule{UUID::random(), "Docked at desk", true, RuleMatch::all, {}, false};
        for (const auto kind : kinds) rule.conditions.push_back(kind.templateCondition());
        // The callbacks capture `this`, so the struct must stay where it was built: after a move
        // they would still write to the old object's saved and cancels.
        editor = std::make_unique<RuleEditorModel>(
            false, [this](Rule finished) { saved.push_back(std::move(finished)); }, [this] { ++cancels; }, rule,
            RuleEditorModel::editable(rule), fake.services());
    }

    static std::vector<ConditionKind> allKinds() {
        const auto all = ConditionKind::allCases();
        return {all.begin(), all.end()};
    }

    // The row of the editor for a kind.
    ConditionRowModel* row(ConditionKind::Case kind) const {
        // Rows are matched by the kind's raw string; if a kind was given twice, the first row
        // wins, and a kind without a row gives null.
        for (auto* object : editor->rows()) {
            auto* found = qobject_cast<ConditionRowModel*>(object);
            if (found && found->kind().toStdString() == ConditionKind(kind).rawValue()) return found;
        }
        return nullptr;
    }

    // Needs rows for calendarEvent, bluetoothConnected, wifi, volumeMounted, schedule and app,
    // since each is dereferenced to reach its sub-model; the default constructor gives every kind.
    std::map<QString, QVariantMap> loadCases() {
        const auto of = [](QObject* object) { return QVariant::fromValue(object); };
        return {
            {"RuleEditor.qml", {{"model", of(editor.get())}}},
            {"ConditionRow.qml", {{"model", of(row(ConditionKind::cpuAbove))}}},
            {"ConditionKindItem.qml",
             {{"modelData", QVariantMap{{"kind", "wifi"}, {"title", "On a Wi-Fi Network"}, {"symbol", "wifi"}}}}},
            {"PermissionNote.qml", {{"text", PermissionNotes::calendarUndetermined}, {"action", "Allow"}}},
            {"CalendarAccessNote.qml", {{"model", of(row(ConditionKind::calendarEvent)->calendarNote())}}},
            {"BluetoothAccessNote.qml", {{"model", of(row(ConditionKind::bluetoothConnected)->bluetoothNote())}}},
            {"WiFiEditor.qml", {{"model", of(row(ConditionKind::wifi)->wifi())}}},
            {"VolumeNameField.qml",
             {{"model", of(row(ConditionKind::volumeMounted)->volume())}, {"title", "Volume Name"}}},
            {"ScheduleEditor.qml", {{"model", of(row(ConditionKind::schedule)->schedule())}}},
            {"ScheduleTimeField.qml", {{"hour", 9}, {"minute", 5}, {"title", "From"}}},
            {"DayToggle.qml", {{"symbol", "M"}, {"name", "Monday"}, {"isOn", true}}},
            {"AppChooser.qml", {{"model", of(row(ConditionKind::app)->app())}}},
        };
    }

    FakeConditionEditorServices fake;
    std::vector<Rule> saved;
    int cancels = 0;
    // Declared last so that it is destroyed first, while the fake services and the targets of its
    // callbacks still exist.
    std::unique_ptr<RuleEditorModel> editor;
};

}  // namespace beamwisp::test
