/*
 * Keeps one copy of the event hook settings in step with the defaults store and tells the rows
 * when it changes. Row edits enter through write and outside changes through defaultsChanged; both
 * end in replace, which ignores settings equal to those kept. Shortcut names are fetched
 * asynchronously, and m_listing numbers the requests so that an outdated answer is dropped.
 */
#include "Beamwisp/Views/EventHooks/EventHooksSectionModel.hpp"

#include "Beamwisp/Views/EventHooks/EventHookRowModel.hpp"
#include "Foundation/UserDefaults.hpp"

#include <QMetaObject>
#include <QPointer>
#include <QThread>

#include <algorithm>

namespace beamwisp {

EventHooksSectionModel::EventHooksSectionModel(UserDefaults& defaults, ListShortcuts listShortcuts, QObject* parent)
    : QObject(parent),
      m_defaults(defaults),
      m_listShortcuts(std::move(listShortcuts)),
      m_settings(EventHookSettings::read(defaults)) {
    m_usesShortcut = usesShortcut();
    for (const auto trigger : EventHookTrigger::allCases())
        m_rows.push_back(new EventHookRowModel(*this, trigger, this));
    // Any store's change: an import or an edit elsewhere shows at once.
    m_observation = m_defaults.notificationCenter().addObserver(
        std::string(UserDefaults::didChangeNotification), nullptr, [this](const Notification&) {
            // The settings and rows are touched on the section's own thread only, so a
            // notification from another thread is queued to it.
            if (QThread::currentThread() == thread())
                defaultsChanged();
            else
                QMetaObject::invokeMethod(this, &EventHooksSectionModel::defaultsChanged, Qt::QueuedConnection);
        });
}

EventHooksSectionModel::~EventHooksSectionModel() {
    // Removed first, so that a commit below that writes to the store does not come back as
    // defaultsChanged. The rows are child objects, deleted only after this class's members are
    // gone, hence the commit here.
    m_defaults.notificationCenter().removeObserver(m_observation);
    for (auto* row : m_rows) row->commitDraft();
}

QList<QObject*> EventHooksSectionModel::rows() const { return {m_rows.begin(), m_rows.end()}; }

EventHookRowModel& EventHooksSectionModel::row(EventHookTrigger trigger) const {
    // The search result is used unchecked: it relies on the constructor having made a row for each
    // trigger in allCases.
    return **std::find_if(m_rows.begin(), m_rows.end(), [trigger](auto* row) { return row->trigger() == trigger; });
}

bool EventHooksSectionModel::usesShortcut() const {
    return std::any_of(m_settings.actions.begin(), m_settings.actions.end(),
                       [](const auto& entry) { return entry.second.kind == EndHook(EndHook::shortcut).rawValue(); });
}

void EventHooksSectionModel::write(EventHookTrigger trigger, const EventHookAction& action) {
    if (m_settings.action(trigger) == action) return;
    EventHookSettings settings = m_settings;
    settings.actions[trigger] = action;
    settings.write(m_defaults);
    replace(std::move(settings));
}

void EventHooksSectionModel::shown() {
    ++m_listing;
    listShortcutsIfNeeded();
}

void EventHooksSectionModel::defaultsChanged() { replace(EventHookSettings::read(m_defaults)); }

void EventHooksSectionModel::replace(EventHookSettings settings) {
    if (settings == m_settings) return;
    m_settings = std::move(settings);
    for (auto* row : m_rows) row->sectionChanged();
    const bool uses = usesShortcut();
    if (uses == m_usesShortcut) return;
    m_usesShortcut = uses;
    // A new listing replaces one still under way.
    ++m_listing;
    listShortcutsIfNeeded();
}

void EventHooksSectionModel::listShortcutsIfNeeded() {
    // An empty answer leaves the names empty, so a later call asks again; once there are names,
    // none does.
    if (!m_usesShortcut || !m_shortcutNames.empty() || !m_listShortcuts) return;
    QPointer<EventHooksSectionModel> self(this);
    // The number is captured by value. If shown runs twice before an answer, the requests carry 1
    // and 2, and the answer to 1 is ignored because m_listing is 2.
    m_listShortcuts([self, listing = m_listing](std::vector<std::string> names) {
        if (!self || listing != self->m_listing) return;
        self->m_shortcutNames = std::move(names);
        for (auto* row : self->m_rows) row->sectionChanged();
    });
}

}  // namespace beamwisp
