// Stores the automation rules of one case of bench/automation-wakes.sh in the program's settings.
// Cases: "none" (no rules), "events" (rules whose signals are told as they change: power, Wi-Fi,
// displays, applications, volumes), "process" (five rules of those signals, one of them a process
// rule, read every 5 s), "polled" (the events' rule and one polled signal, the camera).
// Usage: automation-config <config folder> <case>
#include "BeamwispKit/Automation/AutomationConfig.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "Foundation/AppIdentity.hpp"
#include "Foundation/UserDefaults.hpp"

#include <cstdio>
#include <string_view>
#include <vector>

using namespace beamwisp;

namespace {

// All conditions must hold, and on a machine that joined no "Office" network none does: the
// program stays idle, so only the readings cost anything.
Rule rule(std::vector<Condition> conditions) {
    return Rule{UUID::random(), "", true, RuleMatch::all, std::move(conditions)};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: automation-config <config folder> <none|events|process|polled>\n", stderr);
        return 2;
    }
    const std::string_view chosen = argv[2];
    std::vector<Rule> rules;
    if (chosen == "process") {
        const Condition office = Condition::Wifi{{"Office"}};
        for (Condition condition : std::vector<Condition>{
                 Condition::OnACPower{}, Condition::ExternalDisplay{}, Condition::App{"org.gnome.Terminal", "Terminal"},
                 Condition::VolumeMounted{"Backup"}, Condition::Process{"backup-tool"}}) {
            rules.push_back(rule({office, std::move(condition)}));
        }
    } else if (chosen != "none") {
        rules.push_back(rule({Condition::OnACPower{}, Condition::Wifi{{"Office"}}, Condition::ExternalDisplay{},
                              Condition::App{"org.gnome.Terminal", "Terminal"}, Condition::VolumeMounted{"Backup"}}));
    }
    if (chosen == "polled") rules.push_back(rule({Condition::Wifi{{"Office"}}, Condition::CameraOrMicrophone{}}));
    const auto defaults = UserDefaults::suite(std::string(appIdentifier()), argv[1]);
    defaults->set(BeamwispDefaults::automation, *AutomationConfig(rules, {}, {}, {}).encoded());
    return 0;
}
