/*
 * Presents the notification and session-end settings to QML, reading most values straight from the
 * user-defaults store and keeping copies only of the hook, its editor, the command draft and
 * fetched results. A setter writes to the store; the store's change notification then queues
 * storeChanged(), which refreshes the copies and signals the view. The command is the exception:
 * it lives in a draft that reaches the store on loss of focus, on Run Now, when its editor goes
 * away, or on destruction. Slow work goes through Services, whose completions hold a QPointer and
 * do nothing once the model is gone.
 */
#include "Beamwisp/Views/NotificationSettings/NotificationSettingsModel.hpp"

#include "Beamwisp/Views/Style/QtText.hpp"
#include "BeamwispKit/Alerts/AlertDefaults.hpp"
#include "BeamwispKit/Alerts/AlertSettings.hpp"
#include "BeamwispKit/Panel/Glossary.hpp"
#include "BeamwispKit/Settings/EndHookTest.hpp"
#include "Foundation/UserDefaults.hpp"

#include <QPointer>

#include <algorithm>

namespace beamwisp {

namespace {

bool isSpaceOrTab(QChar c) { return c == u' ' || c == u'\t'; }

template <typename Enumeration>
QStringList titles() {
    QStringList list;
    for (const auto value : Enumeration::allCases()) list.append(qt(value.title()));
    return list;
}

// Uses the enumerator's number as the picker index, so it matches titles() only while allCases()
// lists the cases in numeric order from 0. Text that names no case gives -1, no selection.
template <typename Enumeration>
int indexOfRawValue(const std::string& rawValue) {
    const auto value = Enumeration::fromRawValue(rawValue);
    return value ? static_cast<int>(static_cast<typename Enumeration::Case>(*value)) : -1;
}

}  // namespace

NotificationSettingsModel::NotificationSettingsModel(UserDefaults& defaults, Services services, QObject* parent)
    : QObject(parent),
      m_defaults(defaults),
      m_services(std::move(services)) {
    m_hook = storedText(AlertDefaults::endHook, "none");
    // No shortcut names are known yet, so a stored shortcut hook starts with the text field; the
    // picker can replace it once loadShortcutsIfNeeded() has its answer.
    m_editor = editorFor(m_hook);
    m_commandDraft = qt(storedCommand());
    m_observation = m_defaults.notificationCenter().addObserver(
        std::string(UserDefaults::didChangeNotification), &m_defaults, [this](const auto&) {
            // Queued, so storeChanged() runs from the event loop on this object's thread and not
            // inside the write that caused it. Qt discards the call if the object is destroyed
            // first.
            QMetaObject::invokeMethod(this, &NotificationSettingsModel::storeChanged, Qt::QueuedConnection);
        });
}

NotificationSettingsModel::~NotificationSettingsModel() {
    // Unregistered before the commit below, so that this last write does not call back into an
    // object being destroyed.
    m_defaults.notificationCenter().removeObserver(m_observation);
    if (m_editor == QLatin1String("command")) commitCommand();
}

std::string NotificationSettingsModel::storedText(const char* key, const char* fallback) const {
    return m_defaults.string(key).value_or(fallback);
}

std::string NotificationSettingsModel::storedCommand() const { return storedText(AlertDefaults::endCommand, ""); }

namespace {

// A value that is missing or does not read as a boolean gives the fallback.
bool storedBool(const UserDefaults& defaults, const char* key, bool fallback) {
    const auto value = defaults.object(key);
    return value && value->asBool() ? *value->asBool() : fallback;
}

}  // namespace

bool NotificationSettingsModel::endingSoon() const {
    return storedBool(m_defaults, AlertDefaults::endingSoon, AlertDefaults::endingSoonDefault);
}
void NotificationSettingsModel::setEndingSoon(bool on) { m_defaults.set(AlertDefaults::endingSoon, on); }
bool NotificationSettingsModel::reminder() const {
    return storedBool(m_defaults, AlertDefaults::reminder, AlertDefaults::reminderDefault);
}
void NotificationSettingsModel::setReminder(bool on) { m_defaults.set(AlertDefaults::reminder, on); }
bool NotificationSettingsModel::safety() const {
    return storedBool(m_defaults, AlertDefaults::safety, AlertDefaults::safetyDefault);
}
void NotificationSettingsModel::setSafety(bool on) { m_defaults.set(AlertDefaults::safety, on); }

QStringList NotificationSettingsModel::reminderChoices() const {
    QStringList list;
    for (const int hours : AlertSettings::reminderChoices)
        list.append(hours == 1 ? QStringLiteral("1 Hour") : QString::number(hours) + QStringLiteral(" Hours"));
    return list;
}

// Stored hours that are not among the choices give -1 instead of the nearest choice; a missing or
// non-integer value counts as the default hours.
int NotificationSettingsModel::reminderIndex() const {
    const auto value = m_defaults.object(AlertDefaults::reminderHours);
    const long long hours =
        value && value->asInteger() ? *value->asInteger() : static_cast<long long>(AlertDefaults::reminderHoursDefault);
    const auto& choices = AlertSettings::reminderChoices;
    const auto found = std::find(choices.begin(), choices.end(), hours);
    return found == choices.end() ? -1 : static_cast<int>(found - choices.begin());
}

void NotificationSettingsModel::setReminderIndex(int index) {
    // Also turns away -1, the index a picker reports without a selection, so the stored hours
    // survive it.
    if (index < 0 || index >= static_cast<int>(AlertSettings::reminderChoices.size())) return;
    m_defaults.set(AlertDefaults::reminderHours,
                   static_cast<long long>(AlertSettings::reminderChoices[static_cast<std::size_t>(index)]));
}

QStringList NotificationSettingsModel::endActionChoices() const { return titles<EndAction>(); }

int NotificationSettingsModel::endActionIndex() const {
    return indexOfRawValue<EndAction>(storedText(AlertDefaults::endAction, "none"));
}

void NotificationSettingsModel::setEndActionIndex(int index) {
    const auto cases = EndAction::allCases();
    if (index < 0 || index >= static_cast<int>(cases.size())) return;
    // The raw text is stored, not the index, so the setting does not depend on the order of the
    // cases.
    m_defaults.set(AlertDefaults::endAction, std::string(cases[static_cast<std::size_t>(index)].rawValue()));
}

// The list is derived from m_hook, as in endHookIndex() and setEndHookIndex(), so all three count
// positions in the same list even if the store has changed and storeChanged() has yet to run.
QStringList NotificationSettingsModel::endHookChoices() const {
    QStringList list;
    for (const EndHook kind : EndHook::offered(m_hook)) list.append(qt(kind.title()));
    return list;
}

int NotificationSettingsModel::endHookIndex() const {
    const auto kinds = EndHook::offered(m_hook);
    // An unknown raw value yields an empty optional, which equals no offered kind, so the result
    // is -1.
    const auto found = std::find(kinds.begin(), kinds.end(), EndHook::fromRawValue(m_hook));
    return found == kinds.end() ? -1 : static_cast<int>(found - kinds.begin());
}

void NotificationSettingsModel::setEndHookIndex(int index) {
    const auto kinds = EndHook::offered(m_hook);
    if (index < 0 || index >= static_cast<int>(kinds.size())) return;
    m_defaults.set(AlertDefaults::endHook, std::string(kinds[static_cast<std::size_t>(index)].rawValue()));
    // Called directly so that m_hook and the editor are already up to date when the setter
    // returns, without waiting for the queued notification.
    storeChanged();
}

QString NotificationSettingsModel::endHookNote() const {
    return m_hook == EndHook(EndHook::shortcut).rawValue() ? qt(EndHook::shortcutsUnavailable) : QString();
}

// Picks the editor from the hook and from whether shortcut names are known: a picker needs names
// to offer, so an empty list falls back to a text field. Hooks other than shell and shortcut have
// no editor and give an empty string.
QString NotificationSettingsModel::editorFor(const std::string& hook) const {
    if (hook == EndHook(EndHook::shell).rawValue()) return QStringLiteral("command");
    if (hook != EndHook(EndHook::shortcut).rawValue()) return {};
    return m_shortcutNames.empty() ? QStringLiteral("shortcutField") : QStringLiteral("shortcutPicker");
}

QString NotificationSettingsModel::endShortcut() const { return qt(storedText(AlertDefaults::endShortcut, "")); }

void NotificationSettingsModel::setEndShortcut(const QString& name) {
    m_defaults.set(AlertDefaults::endShortcut, name.toStdString());
}

QStringList NotificationSettingsModel::shortcutChoices() const {
    QStringList list;
    const std::string stored = storedText(AlertDefaults::endShortcut, "");
    // Keeps the current setting visible even when it is not a known name. With names A and B, a
    // stored C gives C, A, B and index 0, while a stored B gives A, B and index 1. shortcutIndex()
    // relies on this extra first row.
    if (std::find(m_shortcutNames.begin(), m_shortcutNames.end(), stored) == m_shortcutNames.end())
        list.append(stored.empty() ? QStringLiteral("Choose…") : qt(stored));
    for (const auto& name : m_shortcutNames) list.append(qt(name));
    return list;
}

int NotificationSettingsModel::shortcutIndex() const {
    // The stored name is listed first when it is not among the names; else at its place.
    const std::string stored = storedText(AlertDefaults::endShortcut, "");
    const auto found = std::find(m_shortcutNames.begin(), m_shortcutNames.end(), stored);
    return found == m_shortcutNames.end() ? 0 : static_cast<int>(found - m_shortcutNames.begin());
}

void NotificationSettingsModel::setCommandDraft(const QString& draft) {
    // Setting the same text again changes nothing, so a test result stays on show when
    // storeChanged() reapplies an unchanged command.
    if (draft == m_commandDraft) return;
    m_commandDraft = draft;
    Q_EMIT commandDraftChanged();
    // The caption comes back, and Run Now follows the draft.
    m_testResult.reset();
    Q_EMIT testChanged();
}

void NotificationSettingsModel::setCommandFocused(bool focused) {
    if (focused == m_commandFocused) return;
    m_commandFocused = focused;
    Q_EMIT commandFocusedChanged();
    // The draft is stored when focus leaves, not at each keystroke. From then on storeChanged()
    // may replace it with the stored text.
    if (!focused) commitCommand();
}

// Needs a draft with at least one character besides spaces and tabs, and no test in progress.
bool NotificationSettingsModel::runNowEnabled() const {
    if (m_testing) return false;
    return std::any_of(m_commandDraft.begin(), m_commandDraft.end(), [](QChar c) { return !isSpaceOrTab(c); });
}

QString NotificationSettingsModel::shortcutPlaceholder() const { return qt(Glossary::example("Good Night")); }

QString NotificationSettingsModel::commandPlaceholder() const {
    return qt(Glossary::example("notify-send \"Session over\""));
}

QString NotificationSettingsModel::runNowHelp() const {
    return QStringLiteral("Runs the command once now, with BEAMWISP_REASON set to \u201C") + qt(EndHookTest::reason) +
           QStringLiteral("\u201D");
}

QVariantMap NotificationSettingsModel::texts() const {
    return {
        {QStringLiteral("notifications"), QStringLiteral("Notifications")},
        {QStringLiteral("endingSoon"), QStringLiteral("5 minutes before a timed session ends")},
        {QStringLiteral("endingSoonDetail"), QStringLiteral("With +30 Min and +1 Hour buttons.")},
        {QStringLiteral("reminder"), QStringLiteral("When a session has no end time")},
        {QStringLiteral("reminderHours"), QStringLiteral("Remind me after")},
        {QStringLiteral("safety"), QStringLiteral("When a safety limit pauses a session")},
        {QStringLiteral("deniedTitle"), QString::fromUtf8(deniedTitle)},
        {QStringLiteral("deniedDetail"), QString::fromUtf8(deniedDetail)},
        {QStringLiteral("openSettings"), QString::fromUtf8(openSettingsTitle)},
        {QStringLiteral("sessionEnds"), QStringLiteral("When a Session Ends")},
        {QStringLiteral("endAction"), QStringLiteral("Then")},
        {QStringLiteral("endActionDetail"),
         QStringLiteral("Only when a session runs out on its own, not when you stop it.")},
        {QStringLiteral("endHook"), QStringLiteral("Also")},
        {QStringLiteral("shortcut"), QStringLiteral("Shortcut")},
        {QStringLiteral("shortcutPlaceholder"), shortcutPlaceholder()},
        {QStringLiteral("command"), QStringLiteral("Command")},
        {QStringLiteral("commandPlaceholder"), commandPlaceholder()},
        {QStringLiteral("runNow"), QStringLiteral("Run Now")},
        {QStringLiteral("runNowHelp"), runNowHelp()},
    };
}

void NotificationSettingsModel::commitCommand() {
    const std::string draft = m_commandDraft.toStdString();
    // Skipping an equal draft avoids a needless write and the change notification it would set
    // off.
    if (draft != storedCommand()) m_defaults.set(AlertDefaults::endCommand, draft);
}

void NotificationSettingsModel::runNow() {
    if (!runNowEnabled() || !m_services.runTest) return;
    // Stored first, so the command being tested is also the one in the settings.
    commitCommand();
    // Blocks a second run through runNowEnabled() until the completion clears it. Dropping the old
    // result brings the standard caption back in the meantime.
    m_testing = true;
    m_testResult.reset();
    Q_EMIT testChanged();
    QPointer<NotificationSettingsModel> self(this);
    m_services.runTest(m_commandDraft.toStdString(), [self](std::string line) {
        if (!self) return;
        self->m_testResult = qt(line);
        self->m_testing = false;
        Q_EMIT self->testChanged();
    });
}

void NotificationSettingsModel::refreshPermission() {
    if (!m_services.readPermission) return;
    QPointer<NotificationSettingsModel> self(this);
    // Overlapping reads: whichever answers last stands.
    m_services.readPermission([self](State state) {
        if (!self) return;
        // Only an outright denial raises the warning; notDetermined counts as not denied. The
        // signal is sent only when the answer differs from the last one.
        const bool denied = state == State::denied;
        if (denied == self->m_denied) return;
        self->m_denied = denied;
        Q_EMIT self->deniedChanged();
    });
}

void NotificationSettingsModel::loadShortcutsIfNeeded() {
    // Counted before the checks, so even a call that returns early cancels a pending one. If
    // request 1 is out and the hook changes to shell, this call makes the count 2 and returns; the
    // answer to 1 then no longer matches and is dropped.
    const std::uint64_t request = ++m_shortcutRequest;
    if (m_hook != EndHook(EndHook::shortcut).rawValue() || !m_shortcutNames.empty() || !m_services.listShortcuts)
        return;
    QPointer<NotificationSettingsModel> self(this);
    m_services.listShortcuts([self, request](std::vector<std::string> names) {
        // A later run (the hook changed meanwhile) replaces this one.
        if (!self || request != self->m_shortcutRequest) return;
        self->m_shortcutNames = std::move(names);
        Q_EMIT self->shortcutChoicesChanged();
        // Arriving names turn the text field into the picker. An empty answer leaves the field,
        // and since m_shortcutNames is still empty, a later call asks again.
        const QString editor = self->editorFor(self->m_hook);
        if (editor != self->m_editor) {
            self->m_editor = editor;
            Q_EMIT self->editorChanged();
        }
    });
}

void NotificationSettingsModel::openSettings() {
    if (m_services.openSettings) m_services.openSettings();
}

void NotificationSettingsModel::storeChanged() {
    const std::string hook = storedText(AlertDefaults::endHook, "none");
    const QString editor = editorFor(hook);
    // Compared before m_hook is overwritten, as the last step still needs to know.
    const bool hookChanged = hook != m_hook;
    m_hook = hook;
    if (editor != m_editor) {
        // The command editor goes away: what was typed is kept; one that shows starts from the store.
        if (m_editor == QLatin1String("command")) commitCommand();
        if (editor == QLatin1String("command")) setCommandDraft(qt(storedCommand()));
        m_editor = editor;
        Q_EMIT editorChanged();
    }
    // While the field has focus the typed text wins over the store, so a change to some other key
    // does not wipe it out.
    if (!m_commandFocused) setCommandDraft(qt(storedCommand()));
    // Sent without comparing values, because the notification is not checked for which key
    // changed.
    Q_EMIT storedChanged();
    Q_EMIT shortcutChoicesChanged();
    // Runs last because it reads the new m_hook. Besides fetching names for a shortcut hook, it
    // voids a request made for the previous hook.
    if (hookChanged) loadShortcutsIfNeeded();
}

}  // namespace beamwisp
