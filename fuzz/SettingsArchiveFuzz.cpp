// Reading an imported settings file never crashes and either refuses the file with its own error
// or plans a value the field accepts for every field; and an applied import exports a file that
// reads back with nothing unreadable, nothing to change, and the same bytes once applied again.
#include "BeamwispKit/SettingsArchive/SettingsArchive.hpp"
#include "Foundation/UserDefaults.hpp"
#include "FuzzCheck.hpp"

#include <cstdint>
#include <span>

using namespace beamwisp;

namespace {

Data exportedAfterApplying(const SettingsImportPlan& plan, std::span<const SettingField> fields) {
    NotificationCenter center;
    const auto defaults = UserDefaults::inMemory(center);
    SettingsArchive::apply(plan, *defaults, fields);
    return SettingsArchive::exportData(*defaults, fields, "1.0", Date{794412429});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<SettingField> fields = SettingsArchive::fields();
    SettingsImportPlan plan;
    try {
        plan = SettingsArchive::read(std::span(data, size), fields);
    } catch (const SettingsArchiveError&) {
        return 0;
    }
    require(plan.values.size() == fields.size(), "a value for every field");
    for (const SettingField& field : fields)
        require(field.accepts(plan.values.at(field.key)), "planned values accepted");

    const Data first = exportedAfterApplying(plan, fields);
    const SettingsImportPlan again = SettingsArchive::read(first, fields);
    require(again.unreadable.empty(), "an export reads back whole");
    NotificationCenter center;
    const auto defaults = UserDefaults::inMemory(center);
    SettingsArchive::apply(again, *defaults, fields);
    require(again.changes(*defaults, fields).empty(), "nothing changes after applying");
    require(again.commandsToRun(*defaults).empty(), "no new commands after applying");
    require(exportedAfterApplying(again, fields) == first, "export is stable");
    return 0;
}
