#pragma once

#include "BeamwispKit/Support/TextEnumeration.hpp"

#include <cstdint>

namespace beamwisp {

struct WakeSupportCases {
    enum Case : std::uint8_t { unknown, available, needsPrivileges };
    static constexpr RawTextCase<Case> table[] = {
        {unknown, "unknown"},
        {available, "available"},
        {needsPrivileges, "needsPrivileges"},
    };
};

// Whether system wake events can be scheduled for scheduled runs; stored by raw text.
class WakeSupport : public TextEnumeration<WakeSupport, WakeSupportCases> {
public:
    using TextEnumeration::TextEnumeration;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::WakeSupport> : beamwisp::TextEnumerationHash<beamwisp::WakeSupport> {};
