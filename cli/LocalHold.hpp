#pragma once

#include "hold/LocalHoldModule.h"

#include <optional>
#include <string>
#include <vector>

namespace beamwisp::cli {

// The tool's own keep-awake lock: a logind inhibitor taken through the hold module, which is
// loaded from beside the program on first use. Released when this goes.
class LocalHold {
public:
    LocalHold() = default;
    ~LocalHold() { release(); }
    LocalHold(const LocalHold&) = delete;
    LocalHold& operator=(const LocalHold&) = delete;

    // Why the hold could not be taken, in the loader's or the system's own words.
    struct Failure {
        enum class Kind { unloadable, refused };  // the module could not be loaded; the system said no
        Kind kind;
        std::string reason;
        // What the tool tells the person, a line each: for a refusal, the refusal's notice and
        // then the reason.
        std::vector<std::string> notice() const;
    };

    // Absent once held.
    std::optional<Failure> take(const std::string& why, bool keepDisplay);
    void release();
    bool held() const { return m_hold != nullptr; }

private:
    BeamwispLocalHold* m_hold = nullptr;
    BeamwispLocalHoldRelease m_release = nullptr;
};

}  // namespace beamwisp::cli
