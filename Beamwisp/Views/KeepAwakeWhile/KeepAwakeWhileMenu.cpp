/*
 * Builds the submenu from the automation centre's one-off entries and turns each click into a
 * change of them. Ticks are worked out while the items are built and captured in their actions, so
 * a click acts on the state the user saw. Starting goes through the centre: add the entry to its
 * state, rewire, then evaluate. Ending goes through the keep-awake model, with a holder id made
 * from the entry's identity. The download folder's path stays in the user defaults, which is how a
 * later untick finds it again.
 */
#include "Beamwisp/Views/KeepAwakeWhile/KeepAwakeWhileMenu.hpp"

#include "Beamwisp/Services/Automation/AutomationCenter.hpp"
#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "BeamwispKit/Automation/AutomationHolderID.hpp"
#include "Foundation/UserDefaults.hpp"

#include <algorithm>
#include <iterator>

namespace beamwisp {

namespace {

MenuItem disabledItem(std::string label) {
    MenuItem item;
    item.label = std::move(label);
    item.enabled = false;
    return item;
}

}  // namespace

KeepAwakeWhileMenu::KeepAwakeWhileMenu(KeepAwakeModel& model, Surroundings surroundings)
    : m_model(model),
      m_surroundings(std::move(surroundings)) {}

MenuItem KeepAwakeWhileMenu::makeItem() const {
    MenuItem item;
    item.label = title;
    AutomationCenter* center = m_surroundings.center();
    if (!center) {
        item.enabled = false;
        return item;
    }
    item.children = fill(*center);
    return item;
}

// The actions capture this object, so it must outlive the items made here.
std::vector<MenuItem> KeepAwakeWhileMenu::fill(AutomationCenter& center) const {
    std::vector<MenuItem> items;
    items.push_back(disabledItem(appsHeader));
    auto apps = appItems(m_surroundings.runningApps(), center.state().oneOffApps(),
                         [this](const RunningApps::App& app, bool held) { toggleApp(app, held); });
    if (apps.empty()) items.push_back(disabledItem(noApps));
    std::move(apps.begin(), apps.end(), std::back_inserter(items));
    items.push_back(MenuItem::separator());
    items.push_back(MenuItem::action(processTitle, [this] { m_surroundings.showProcessPicker(); }));
    // The tick stands for a watch on any folder at all, not on a particular path.
    const bool watching = !center.state().oneOffFolders().empty();
    items.push_back(MenuItem::checkable(
        MenuItem::action(downloadTitle, [this, watching] { toggleDownloadFolder(watching); }), watching));
    // The desktop's menus have no alternate items: the change stands on its own line.
    items.push_back(MenuItem::action(changeDownloadTitle, [this] { changeDownloadFolder(); }));
    return items;
}

std::vector<MenuItem> KeepAwakeWhileMenu::appItems(
    const std::vector<RunningApps::Instance>& running, const std::vector<OneOffApp>& held,
    const std::function<void(const RunningApps::App&, bool held)>& toggle) {
    std::vector<MenuItem> items;
    items.reserve(running.size());
    for (const auto& instance : running) {
        // The match is by bundle id, so two running instances of one application are ticked
        // together.
        const bool isHeld = std::any_of(held.begin(), held.end(),
                                        [&](const OneOffApp& app) { return app.bundleID == instance.app.bundleID; });
        items.push_back(MenuItem::checkable(
            MenuItem::action(instance.app.name, [toggle, app = instance.app, isHeld] { toggle(app, isHeld); }),
            isHeld));
    }
    return items;
}

void KeepAwakeWhileMenu::toggleApp(const RunningApps::App& app, bool held) const {
    if (held) return endOneOffHolder(AutomationHolderID::oneOffApp(app.bundleID), HolderKind::app);
    AutomationCenter* center = m_surroundings.center();
    if (!center) return;
    center->state().addOneOffApp({app.bundleID, app.name});
    center->rewire();
    center->evaluate();
}

void KeepAwakeWhileMenu::endOneOffHolder(const std::string& id, HolderKind kind) const {
    // The holder is built on the spot from the id and kind instead of being looked up, so callers
    // need to know just what the entry stands for.
    m_model.removeHolder(Holder{id, kind, "", m_surroundings.now(), std::nullopt, false, std::nullopt}, true);
}

void KeepAwakeWhileMenu::toggleDownloadFolder(bool held) const {
    if (held) return stopWatchingDownloadFolder();
    watchDownloadFolder();
}

void KeepAwakeWhileMenu::stopWatchingDownloadFolder() const {
    // The holder id is derived from the stored path, so with no path stored there is nothing to
    // end.
    const auto stored = m_surroundings.defaults.string(downloadFolderKey);
    if (!stored) return;
    endOneOffHolder(AutomationHolderID::oneOffFolder(*stored), HolderKind::folder);
}

void KeepAwakeWhileMenu::watchDownloadFolder() const {
    const auto stored = m_surroundings.defaults.string(downloadFolderKey);
    // A remembered folder is reused without asking while it still exists. If it has been deleted
    // or was never set, the chooser opens, and its callback may run long after this method has
    // returned.
    if (stored && m_surroundings.exists(*stored)) return watchFolder(*stored);
    m_surroundings.chooseFolder(chooseMessage, choosePrompt, [this](const std::string& path) {
        m_surroundings.defaults.set(downloadFolderKey, path);
        watchFolder(path);
    });
}

void KeepAwakeWhileMenu::changeDownloadFolder() const {
    m_surroundings.chooseFolder(chooseMessage, choosePrompt, [this](const std::string& path) {
        AutomationCenter* center = m_surroundings.center();
        // The old watch has to end before the key is overwritten, because
        // stopWatchingDownloadFolder reads the old path from it. Going from /a to /b ends /a,
        // stores /b and then watches /b; storing first would try to end /b. The centre is looked
        // up inside the callback, as it may have come or gone while the chooser was open.
        if (center && !center->state().oneOffFolders().empty()) stopWatchingDownloadFolder();
        m_surroundings.defaults.set(downloadFolderKey, path);
        watchFolder(path);
    });
}

void KeepAwakeWhileMenu::watchFolder(const std::string& path) const {
    AutomationCenter* center = m_surroundings.center();
    // Without a centre no watch starts, though the callers that ran the chooser have already
    // stored the path.
    if (!center) return;
    center->state().addOneOffFolder(path, m_surroundings.now());
    center->rewire();
    center->evaluate();
}

}  // namespace beamwisp
