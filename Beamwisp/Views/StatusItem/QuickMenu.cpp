/*
 * Builds the quick menu in two stages: input gathers what the model and the updater say now and
 * the plan turns it into entries, then items maps each entry through item, which calls items again
 * for submenus. An entry that cannot act comes back as nullopt and is skipped, and tidied then
 * removes the separators left stray. The actions hold the model and the clock by reference, and
 * the display entry holds this object, so all three must outlive the menu items made here.
 */
#include "Beamwisp/Views/StatusItem/QuickMenu.hpp"

#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "Beamwisp/Services/Loop/WallClock.hpp"
#include "Beamwisp/Views/KeepAwakeWhile/KeepAwakeWhileMenu.hpp"
#include "BeamwispKit/Sessions/AwakeFormat.hpp"
#include "Foundation/Text.hpp"
#include "Foundation/UserContext.hpp"
#include "VorlanexUI/Help/VorlanexHelpMenu.hpp"
#include "VorlanexUpdates/VorlanexUpdater.hpp"

namespace beamwisp {
namespace {

// Only the chosen one of a list carries a mark; the others show none at all.
MenuItem markedWhen(MenuItem item, bool checked) { return checked ? MenuItem::checkable(std::move(item), true) : item; }

// No separator at either end or twice in a row, where entries between them were left out.
std::vector<MenuItem> tidied(std::vector<MenuItem> items) {
    std::vector<MenuItem> result;
    for (auto& item : items) {
        // Compares with what was kept, not with the previous input. Separator, A, separator,
        // separator, B, separator gives A, separator, B, separator here, and the last one goes
        // below.
        if (item.isSeparator && (result.empty() || result.back().isSeparator)) continue;
        result.push_back(std::move(item));
    }
    // One removal is enough, because the loop keeps no two separators in a row.
    if (!result.empty() && result.back().isSeparator) result.pop_back();
    return result;
}

}  // namespace

QuickMenu::QuickMenu(KeepAwakeModel& model, WallClock& clock, Actions actions)
    : m_model(model),
      m_clock(clock),
      m_actions(std::move(actions)) {}

QuickMenuPlan::Input QuickMenu::input(const KeepAwakeModel& model, bool leftClickOpensPanel,
                                      const vorlanex::VorlanexUpdater* updater) {
    QuickMenuPlan::Input input;
    input.manual = model.manualHolder();
    input.presets = model.settings().presets;
    const std::optional<Holder> running = model.controller().manual();
    // A running manual session's own display choice wins over the setting. keepsDisplayOn follows
    // the same rule and must change together with this, or the check mark and the action would
    // disagree.
    input.keepDisplayOn = running ? running->wantsDisplay : model.settings().keepDisplayOn;
    input.hasAutomaticHolders = model.hasAutomaticHolders();
    input.automaticPaused = model.automaticPaused();
    input.countdownStyle = model.settings().countdownStyle;
    input.leftClickOpensPanel = leftClickOpensPanel;
    // The update title stays unset without an updater or without a pending update.
    if (updater)
        if (const auto title = updater->pendingUpdateTitle()) input.updateTitle = title->toStdString();
    return input;
}

std::vector<MenuItem> QuickMenu::build(bool leftClickOpensPanel, Date now, const Calendar& calendar,
                                       const Locale& locale) const {
    // The plan and the items get the same date, calendar and locale, so marks chosen by the one
    // agree with titles formatted by the other.
    const QuickMenuPlan plan =
        QuickMenuPlan::make(input(m_model, leftClickOpensPanel, m_actions.updater), now, calendar, locale);
    return items(plan.entries, now, calendar, locale);
}

std::vector<MenuItem> QuickMenu::items(const std::vector<QuickMenuEntry>& entries, Date now, const Calendar& calendar,
                                       const Locale& locale) const {
    std::vector<MenuItem> result;
    for (const auto& entry : entries)
        if (std::optional<MenuItem> made = item(entry, now, calendar, locale)) result.push_back(std::move(*made));
    // Tidied only after the skipped entries are gone, since leaving them out is what brings
    // separators together.
    return tidied(std::move(result));
}

std::optional<MenuItem> QuickMenu::panelItem(const char* title, std::optional<PanelFocus> focus) const {
    if (!m_actions.openPanel) return std::nullopt;
    // The function is copied into the action, so this item does not depend on the QuickMenu
    // object.
    return MenuItem::action(title, [open = m_actions.openPanel, focus] { open(focus); });
}

bool QuickMenu::keepsDisplayOn() const {
    const std::optional<Holder> running = m_model.controller().manual();
    return running ? running->wantsDisplay : m_model.settings().keepDisplayOn;
}

std::optional<MenuItem> QuickMenu::item(const QuickMenuEntry& entry, Date now, const Calendar& calendar,
                                        const Locale& locale) const {
    // Local references let the actions below capture the model and the clock themselves instead of
    // this.
    KeepAwakeModel& model = m_model;
    WallClock& clock = m_clock;
    using Kind = QuickMenuEntry::Kind;
    switch (entry.kind()) {
    case Kind::stop:
        // The clock is read when the entry is chosen, which can be well after the menu was built.
        return MenuItem::action(entry.title(), [&model, &clock] {
            model.controller().stopManual(clock.now(), KeepAwakeModel::stoppedReason);
            model.refresh();
        });
    case Kind::duration: {
        // Dereferenced unchecked: an entry of this kind must carry a duration, as one of the until
        // kind must carry a date.
        const AwakeDuration duration = *entry.duration();
        MenuItem made = markedWhen(MenuItem::action(Text::titleCased(duration.label(now, calendar, locale)),
                                                    [&model, duration] { model.start(duration); }),
                                   entry.checked());
        // The bare digit, without a modifier.
        if (entry.key()) made.shortcut = {{*entry.key()}};
        return made;
    }
    case Kind::until: {
        // The end is fixed as a date when the menu is built, so the session ends at the time the
        // title shows, however long the menu stayed open.
        const Date end = *entry.date();
        return MenuItem::action("Until " + Text::titleCased(AwakeFormat::endTime(end, now, calendar, locale)),
                                [&model, end] { model.start(AwakeDuration::until(end)); });
    }
    case Kind::submenu: {
        // Starts from an empty item because a submenu has no action of its own; the label and
        // children are filled in after the mark.
        MenuItem made = markedWhen(MenuItem{}, entry.checked());
        made.label = entry.title();
        made.children = items(entry.items(), now, calendar, locale);
        // The sub-entries can all be left out, for instance when they need a panel and there is
        // none. A submenu with nothing in it is then dropped as well.
        if (made.children.empty()) return std::nullopt;
        return made;
    }
    case Kind::keepDisplayOn:
        // The action flips the value that holds when it is chosen, not the mark drawn at build
        // time, so a change in between is not undone by a stale mark.
        return MenuItem::checkable(
            MenuItem::action(keepDisplayOnTitle, [this] { m_model.setKeepDisplayOn(!keepsDisplayOn()); }),
            entry.checked());
    case Kind::stopEverything:
        return MenuItem::action(stopEverythingTitle, [&model, &clock] {
            model.controller().stopEverything(clock.now(), UserContext::current().calendar());
            model.refresh();
        });
    case Kind::resumeAutomatic:
        return MenuItem::action(resumeAutomaticTitle, [&model, &clock] {
            model.controller().resumeAutomatic(clock.now());
            model.refresh();
        });
    case Kind::quit: {
        MenuItem made = MenuItem::action(quitTitle, m_actions.quit);
        made.shortcut = {{"Control", "q"}};
        return made;
    }
    case Kind::separator: return MenuItem::separator();
    // Never disabled: a pending update gets through even while no check can start.
    case Kind::updateAvailable: {
        // Captured without a null check: input sets an update title only when there is an updater,
        // and an entry of this kind relies on that.
        vorlanex::VorlanexUpdater* updater = m_actions.updater;
        return MenuItem::action(entry.title(), [updater] { updater->checkForUpdates(); });
    }
    case Kind::appSubmenu: {
        MenuItem submenu;
        submenu.label = appSubmenuTitle;
        if (m_actions.showAbout) submenu.children.push_back(MenuItem::action(aboutTitle, m_actions.showAbout));
        if (vorlanex::VorlanexUpdater* updater = m_actions.updater) {
            MenuItem check = MenuItem::action(checkForUpdatesTitle, [updater] { updater->checkForUpdates(); });
            // Fixed at build time, so the menu has to be rebuilt when the updater's answer
            // changes; StatusItemController does so on canCheckForUpdatesChanged.
            check.enabled = updater->canCheckForUpdates();
            submenu.children.push_back(std::move(check));
        }
        submenu.children.push_back(MenuItem::separator());
        submenu.children.push_back(vorlanex::VorlanexHelpMenu::makeItem(QString::fromUtf8(helpTitle)));
        // With neither About nor an updater the separator would come first; this leaves just the
        // help submenu.
        submenu.children = tidied(std::move(submenu.children));
        return submenu;
    }
    case Kind::settings: {
        if (!m_actions.showSettings) return std::nullopt;
        MenuItem made = MenuItem::action(settingsTitle, m_actions.showSettings);
        made.shortcut = {{"Control", "comma"}};
        return made;
    }
    case Kind::keepAwakeWhile:
        if (!m_actions.keepAwakeWhile) return std::nullopt;
        return m_actions.keepAwakeWhile->makeItem();
    case Kind::otherTime: return panelItem(otherTimeTitle, PanelFocus::until);
    case Kind::custom: return panelItem(customTitle, PanelFocus::custom);
    case Kind::openPanel: return panelItem(openPanelTitle, std::nullopt);
    }
    // Reached only for a kind the switch does not list, since each case returns.
    return std::nullopt;
}

}  // namespace beamwisp
