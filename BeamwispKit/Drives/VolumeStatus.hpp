#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace beamwisp {

// A kept volume's state as the drive settings show it.
class VolumeStatus {
public:
    enum Case : std::uint8_t {
        ready,      // mounted, writable, and the last touch worked or there was none yet
        unmounted,  // the drive is not connected
        readOnly,   // mounted read-only: skipped
        failed,     // the last touch could not be written
    };

    constexpr VolumeStatus(Case value) : m_case(value) {}
    // Not mounted comes first, then read-only, then a failed last touch.
    constexpr VolumeStatus(bool mounted, bool mountedReadOnly, bool lastTouchFailed)
        : m_case(!mounted          ? unmounted
                 : mountedReadOnly ? readOnly
                 : lastTouchFailed ? failed
                                   : ready) {}
    constexpr operator Case() const { return m_case; }

    // "Not connected", "Read-only, skipped", "Couldn't write to this drive"; none when ready.
    std::optional<std::string_view> caption() const;

private:
    Case m_case;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::VolumeStatus> {
    std::size_t operator()(beamwisp::VolumeStatus status) const noexcept {
        return std::hash<int>{}(static_cast<beamwisp::VolumeStatus::Case>(status));
    }
};
