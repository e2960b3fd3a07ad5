#pragma once

#include "Beamwisp/Views/AutomationSettings/CommandLineSectionModel.hpp"
#include "Beamwisp/Views/AutomationSettings/QuickRulesModel.hpp"

#include <filesystem>
#include <functional>

class QQmlEngine;

namespace beamwisp {

class Bus;

// The quick rules on the desktop: the running applications from the user's service manager on
// `sessionBus` (none without one), the application chooser in the program's views of `engine` and
// the folder chooser (both only in a widgets application), the desktop's bell and the user's home
// folder. `sessionBus` must outlive the services.
QuickRulesModel::Services systemQuickRulesServices(Bus* sessionBus, std::function<QQmlEngine&()> engine);

// The Command Line section for `tool`, this copy's `beamwisp`: linked into the home folder of the
// user's account, its login shell probed on a thread of its own.
CommandLineSectionModel* makeCommandLineSection(const std::filesystem::path& tool, QObject* parent = nullptr);

}  // namespace beamwisp
