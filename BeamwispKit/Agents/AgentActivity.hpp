#pragma once

#include "BeamwispKit/Support/TextEnumeration.hpp"

#include <cstdint>
#include <string_view>

namespace beamwisp {

struct AgentActivityCases {
    enum Case : std::uint8_t { working, waiting, needsInput, ended };
    struct Row {
        Case value;
        std::string_view rawValue;
        std::string_view title;
        std::string_view word;
    };
    static constexpr Row table[] = {
        {working, "working", "Working", "working"},
        {waiting, "waiting", "Waiting", "waiting"},
        {needsInput, "needsInput", "Needs You", "needs you"},
        {ended, "ended", "Finished", "finished"},
    };
};

// What an agent session is doing. Stored by raw text.
class AgentActivity : public TextEnumeration<AgentActivity, AgentActivityCases> {
public:
    using TextEnumeration::TextEnumeration;

    // The activity inside a sentence ("Claude Code needs you").
    constexpr std::string_view word() const { return row().word; }
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::AgentActivity> : beamwisp::TextEnumerationHash<beamwisp::AgentActivity> {};
