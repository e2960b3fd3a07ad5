/*
 * Answers from the published snapshot, opening the suite afresh on each call and caching nothing.
 */
#include "widget/KeepAwakeControlValue.hpp"

#include "widget/KeepAwakeProvider.hpp"

namespace beamwisp {

bool KeepAwakeControlValue::currentValue(const std::filesystem::path& folder) {
    return KeepAwakeProvider(folder).published().manualActive;
}

}  // namespace beamwisp
