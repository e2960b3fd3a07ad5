#pragma once

#include "BeamwispKit/Support/TextEnumeration.hpp"

#include <cstdint>

namespace beamwisp {

struct AppWatchModeCases {
    enum Case : std::uint8_t { running, frontmost };
    static constexpr TitledCase<Case> table[] = {
        {running, "running", "Running"},
        {frontmost, "frontmost", "In Front"},
    };
};

// When an application counts: while it runs at all, or only while it is in front.
class AppWatchMode : public TextEnumeration<AppWatchMode, AppWatchModeCases> {
public:
    using TextEnumeration::TextEnumeration;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::AppWatchMode> : beamwisp::TextEnumerationHash<beamwisp::AppWatchMode> {};
