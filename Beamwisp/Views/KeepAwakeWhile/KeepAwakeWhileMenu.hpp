#pragma once

#include "Beamwisp/Services/RunningApps/RunningApps.hpp"
#include "BeamwispKit/Automation/OneOffItems.hpp"
#include "BeamwispKit/KeepAwake/HolderKind.hpp"
#include "Foundation/Date.hpp"
#include "Linux/StatusArea/MenuItem.hpp"

#include <functional>
#include <string>
#include <vector>

namespace beamwisp {

class AutomationCenter;
class KeepAwakeModel;
class UserDefaults;

// The quick menu's "Keep Awake While" submenu: keep the computer awake once, without a rule, while
// a running application runs, while a process runs (the process picker) or until the download
// folder settles. Each choice becomes a one-off entry of the automation centre; unticking ends its
// holder through the model. Made anew each time the quick menu opens. Main thread only.
class KeepAwakeWhileMenu {
public:
    // Shows a chooser for one existing folder; `chosen` gets its path, only when the user confirms.
    using FolderChooser = std::function<void(const std::string& message, const std::string& prompt,
                                             std::function<void(const std::string& path)> chosen)>;
    struct Surroundings {
        std::function<AutomationCenter*()> center;  // the running centre, or none
        std::function<std::vector<RunningApps::Instance>()> runningApps;
        UserDefaults& defaults;
        std::function<Date()> now;
        std::function<bool(const std::string& path)> exists;
        FolderChooser chooseFolder;
        std::function<void()> showProcessPicker;
    };

    static constexpr const char* title = "Keep Awake While";
    static constexpr const char* appsHeader = "An App Is Running";
    static constexpr const char* noApps = "No Apps Open";
    static constexpr const char* processTitle = "A Process Runs\u2026";
    static constexpr const char* downloadTitle = "This Download Finishes";
    static constexpr const char* changeDownloadTitle = "Change Download Folder\u2026";
    static constexpr const char* chooseMessage = "Choose the folder your download is saving to.";
    static constexpr const char* choosePrompt = "Watch Folder";
    static constexpr const char* downloadFolderKey = "beamwisp.downloadFolder";

    KeepAwakeWhileMenu(KeepAwakeModel& model, Surroundings surroundings);

    // The item with its submenu filled as things stand; disabled and empty without a centre.
    MenuItem makeItem() const;
    std::vector<MenuItem> fill(AutomationCenter& center) const;

    // One checkable item per running instance, ticked when its application is among `held`;
    // choosing one calls `toggle` with the application and that tick.
    static std::vector<MenuItem> appItems(const std::vector<RunningApps::Instance>& running,
                                          const std::vector<OneOffApp>& held,
                                          const std::function<void(const RunningApps::App&, bool held)>& toggle);

    void toggleApp(const RunningApps::App& app, bool held) const;
    void toggleDownloadFolder(bool held) const;
    void changeDownloadFolder() const;

private:
    void endOneOffHolder(const std::string& id, HolderKind kind) const;
    void stopWatchingDownloadFolder() const;
    void watchDownloadFolder() const;
    void watchFolder(const std::string& path) const;

    KeepAwakeModel& m_model;
    Surroundings m_surroundings;
};

}  // namespace beamwisp
