/*
 * Edits one event's action, which is stored in the section and read back from there by most
 * getters. The row keeps only the text being typed, the focus, and the kind, value and editor it
 * last saw, which let it tell what changed. Edits go out through the section's write, and
 * sectionChanged brings the stored state back in. Its order matters: the draft is reconciled
 * first, then the editor is switched, and actionChanged comes last.
 */
#include "Beamwisp/Views/EventHooks/EventHookRowModel.hpp"

#include "Beamwisp/Views/EventHooks/EventHooksSectionModel.hpp"
#include "Beamwisp/Views/Style/QtText.hpp"
#include "BeamwispKit/Panel/Glossary.hpp"

#include <algorithm>

namespace beamwisp {

namespace {

// Kinds are stored as text, so the raw value is turned into a string once, on first use, and
// reused in the comparisons below.
const std::string& shellKind() {
    static const std::string kind(EndHook(EndHook::shell).rawValue());
    return kind;
}
const std::string& shortcutKind() {
    static const std::string kind(EndHook(EndHook::shortcut).rawValue());
    return kind;
}

}  // namespace

EventHookRowModel::EventHookRowModel(EventHooksSectionModel& section, EventHookTrigger trigger, QObject* parent)
    : QObject(parent),
      m_section(section),
      m_trigger(trigger) {
    const auto action = m_section.action(m_trigger);
    m_kind = qt(action.kind);
    m_value = qt(action.value);
    m_draft = m_value;
    // Reads the section through m_section and m_trigger, so it must follow their initialisation.
    m_editor = currentEditor();
}

QString EventHookRowModel::title() const { return qt(m_trigger.title()); }

// The list depends on the stored kind. The choices, the index and the setter all take it from
// here, so their positions agree as long as that kind stays the same.
std::vector<EndHook> EventHookRowModel::offeredKinds() const {
    return EndHook::offered(m_section.action(m_trigger).kind);
}

QStringList EventHookRowModel::kindChoices() const {
    QStringList choices;
    // The event's choices: "Nothing" where the end of a session says "Nothing Else".
    for (const EndHook kind : offeredKinds())
        choices.append(kind == EndHook::none ? QStringLiteral("Nothing") : qt(kind.title()));
    return choices;
}

int EventHookRowModel::kindIndex() const {
    const auto kinds = offeredKinds();
    const auto found = std::find(kinds.begin(), kinds.end(), m_section.action(m_trigger).hook());
    // A stored kind that is not offered falls back to the first choice.
    return found == kinds.end() ? 0 : static_cast<int>(found - kinds.begin());
}

void EventHookRowModel::setKindIndex(int index) {
    const auto kinds = offeredKinds();
    // Picking the kind already shown must stop here, because the write below would replace the
    // stored command or name with an empty value.
    if (index < 0 || index >= static_cast<int>(kinds.size()) || index == kindIndex()) return;
    m_section.write(m_trigger, EventHookAction(kinds[static_cast<std::size_t>(index)], ""));
}

QString EventHookRowModel::kindNote() const {
    return m_section.action(m_trigger).kind == shortcutKind() ? qt(EndHook::shortcutsUnavailable) : QString();
}

QString EventHookRowModel::currentEditor() const {
    const auto action = m_section.action(m_trigger);
    if (action.kind == shellKind()) return QStringLiteral("field");
    if (action.kind != shortcutKind()) return {};
    // Without listed names there is nothing to pick from, so a shortcut's name is typed instead.
    // The editor can therefore change while the kind stays the same.
    return m_section.shortcutNames().empty() ? QStringLiteral("field") : QStringLiteral("picker");
}

QString EventHookRowModel::fieldLabel() const {
    return m_section.action(m_trigger).kind == shellKind() ? QStringLiteral("Command") : QStringLiteral("Shortcut");
}

QString EventHookRowModel::fieldPrompt() const {
    return qt(Glossary::example(m_section.action(m_trigger).kind == shellKind() ? "notify-send \"Agent finished\""
                                                                                : "Ping My Phone"));
}

QString EventHookRowModel::fieldStyle() const {
    return m_section.action(m_trigger).kind == shellKind() ? QStringLiteral("mono") : QStringLiteral("body");
}

void EventHookRowModel::setDraft(const QString& draft) {
    if (draft == m_draft) return;
    m_draft = draft;
    Q_EMIT draftChanged();
}

void EventHookRowModel::setFocused(bool focused) {
    // A repeated loss of focus ends here, so the draft is committed once for each time the field
    // is left.
    if (focused == m_focused) return;
    m_focused = focused;
    Q_EMIT focusedChanged();
    if (!focused) commitDraft();
}

QStringList EventHookRowModel::shortcutChoices() const {
    const auto& names = m_section.shortcutNames();
    const std::string value = m_section.action(m_trigger).value;
    QStringList choices;
    // The extra entry gives a stored value outside the list a place to be selected. With names A
    // and B and the value C, the choices are C, A, B; with the value B they are just A, B.
    if (std::find(names.begin(), names.end(), value) == names.end())
        choices.append(value.empty() ? QStringLiteral("Choose…") : qt(value));
    for (const auto& name : names) choices.append(qt(name));
    return choices;
}

int EventHookRowModel::shortcutIndex() const {
    const auto& names = m_section.shortcutNames();
    const auto found = std::find(names.begin(), names.end(), m_section.action(m_trigger).value);
    // Position 0 is right for an unlisted value because shortcutChoices puts it first. For a
    // listed value there is no extra entry, so positions match the names directly.
    return found == names.end() ? 0 : static_cast<int>(found - names.begin());
}

void EventHookRowModel::chooseShortcut(int index) {
    const auto& names = m_section.shortcutNames();
    const int first = shortcutChoices().size() - static_cast<int>(names.size());  // 1 with the extra choice
    // The extra entry is not a name and choosing it writes nothing. With choices C, A, B, first is
    // 1: index 0 is ignored and index 2 stores names[1], which is B.
    if (index < first || index >= shortcutChoices().size()) return;
    m_section.write(m_trigger, EventHookAction(EndHook::shortcut, names[static_cast<std::size_t>(index - first)]));
}

void EventHookRowModel::commitDraft() {
    const auto action = m_section.action(m_trigger);
    // The kind is read at commit time, so a draft left over after a switch to another kind is
    // dropped instead of stored.
    if (action.kind != shellKind() && action.kind != shortcutKind()) return;
    const std::string draft = m_draft.toStdString();
    if (draft == action.value) return;
    m_section.write(m_trigger, EventHookAction(action.kind, draft));
}

void EventHookRowModel::sectionChanged() {
    const auto action = m_section.action(m_trigger);
    const QString kind = qt(action.kind);
    const QString value = qt(action.value);
    // Both comparisons must be made before the remembered kind and value are overwritten.
    const bool kindChanged = kind != m_kind;
    const bool valueChanged = value != m_value;
    m_kind = kind;
    m_value = value;
    // A new kind is a new field; otherwise what the user is typing stays.
    if (kindChanged || (valueChanged && !m_focused)) setDraft(value);
    const QString editor = currentEditor();
    if (editor != m_editor) {
        const QString old = m_editor;
        // Stored before the signal and the commit, so a nested call to this method finds the
        // editor already current and does not repeat the switch.
        m_editor = editor;
        Q_EMIT editorChanged();
        // Saves typed text when the field gives way, as when shortcut names arrive during typing
        // and the picker replaces it. After a change of kind the draft already equals the new
        // value, so nothing is written.
        if (old == QLatin1String("field")) commitDraft();
        // A field that appears starts from the stored value, read again because the commit or a
        // signal handler may have changed it.
        if (editor == QLatin1String("field")) setDraft(qt(m_section.action(m_trigger).value));
    }
    // Sent even when kind and value are the same, since the shortcut names behind the picker's
    // choices and index may have changed.
    Q_EMIT actionChanged();
}

}  // namespace beamwisp
