#pragma once

#include "hold/LocalHoldModule.h"

#include <optional>
#include <string>

namespace beamwisp::cli {

// The tool's own keep-awake lock: a logind inhibitor taken through the hold module, which is
// loaded from beside the program on first use. Released when this goes.
class LocalHold {
public:
    LocalHold() = default;
    ~LocalHold() { release(); }
    LocalHold(const LocalHold&) = delete;
    LocalHold& operator=(const LocalHold&) = delete;

    // Absent once held, else why not: logind's refusal, or the module that could not be loaded.
    std::optional<std::string> take(const std::string& why, bool keepDisplay);
    void release();
    bool held() const { return m_hold != nullptr; }

private:
    BeamwispLocalHold* m_hold = nullptr;
    BeamwispLocalHoldRelease m_release = nullptr;
};

}  // namespace beamwisp::cli
