#pragma once

#include <filesystem>

namespace beamwisp {

// The on/off value of a keep-awake control: on while a manual session runs. No desktop here
// offers such a control; the value is what one would show.
struct KeepAwakeControlValue {
    static constexpr bool previewValue = false;

    // The published snapshot's manual session, read from the suite in `folder`; off when the
    // suite cannot be opened or holds no snapshot, whether or not the application runs.
    static bool currentValue(const std::filesystem::path& folder);
};

}  // namespace beamwisp
