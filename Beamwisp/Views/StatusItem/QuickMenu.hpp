#pragma once

#include "Beamwisp/Services/KeepAwakeModel/PanelFocus.hpp"
#include "BeamwispKit/MenuBar/QuickMenuEntry.hpp"
#include "BeamwispKit/MenuBar/QuickMenuPlan.hpp"
#include "Foundation/Calendar.hpp"
#include "Linux/StatusArea/MenuItem.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace vorlanex {
class VorlanexUpdater;
}

namespace beamwisp {

class KeepAwakeModel;
class KeepAwakeWhileMenu;
class WallClock;

// The status item's quick menu: the entries the core's plan lists, made into menu items wired to
// the model. It is built anew each time the menu opens; its titles and check marks are those of
// that moment, while each action reads the date when it is chosen.
//
// The panel's, settings, About and keep-awake-while entries are left out when their actions are
// not given, with the separators that would then stand next to each other or at an end. The
// application submenu holds "About Beamwisp" and "Check for Updates…", each when it can act, a
// separator and the "Help" submenu of the help links.
class QuickMenu {
public:
    struct Actions {
        std::function<void()> quit;
        vorlanex::VorlanexUpdater* updater = nullptr;        // absent: no update entries
        const KeepAwakeWhileMenu* keepAwakeWhile = nullptr;  // absent: no "Keep Awake While" entry
        std::function<void()> showSettings;                  // absent: no "Settings…"
        std::function<void()> showAbout;                     // absent: no "About Beamwisp"
        // Opens the panel, with the editor given open; absent: no "Open Panel", "Until Another
        // Time…" or "Custom Duration…".
        std::function<void(std::optional<PanelFocus>)> openPanel;
    };

    QuickMenu(KeepAwakeModel& model, WallClock& clock, Actions actions);

    // The plan's input as the model and the updater stand; leftClickOpensPanel comes from the caller.
    static QuickMenuPlan::Input input(const KeepAwakeModel& model, bool leftClickOpensPanel,
                                      const vorlanex::VorlanexUpdater* updater = nullptr);

    std::vector<MenuItem> build(bool leftClickOpensPanel, Date now, const Calendar& calendar,
                                const Locale& locale) const;

    static constexpr const char* keepDisplayOnTitle = "Keep Display On";
    static constexpr const char* stopEverythingTitle = "Stop Everything";
    static constexpr const char* resumeAutomaticTitle = "Resume Automatic Reasons";
    static constexpr const char* quitTitle = "Quit Beamwisp";
    static constexpr const char* appSubmenuTitle = "Beamwisp";
    static constexpr const char* checkForUpdatesTitle = "Check for Updates\u2026";
    static constexpr const char* settingsTitle = "Settings\u2026";
    static constexpr const char* aboutTitle = "About Beamwisp";
    static constexpr const char* helpTitle = "Help";
    static constexpr const char* otherTimeTitle = "Until Another Time\u2026";
    static constexpr const char* customTitle = "Custom Duration\u2026";
    static constexpr const char* openPanelTitle = "Open Panel";

private:
    std::optional<MenuItem> item(const QuickMenuEntry& entry, Date now, const Calendar& calendar,
                                 const Locale& locale) const;
    std::vector<MenuItem> items(const std::vector<QuickMenuEntry>& entries, Date now, const Calendar& calendar,
                                const Locale& locale) const;
    // An entry that opens the panel, when it can.
    std::optional<MenuItem> panelItem(const char* title, std::optional<PanelFocus> focus) const;
    // The stored display choice of the running session, else the setting.
    bool keepsDisplayOn() const;

    KeepAwakeModel& m_model;
    WallClock& m_clock;
    Actions m_actions;
};

}  // namespace beamwisp
