#pragma once

#include "Date.hpp"
#include "JSONCoding.hpp"
#include "OrderedJSON.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace beamwisp {

// One entry of the keep-awake controller's event log. Compared and hashed over all three fields.
struct KeepAwakeEvent {
    // Stored by raw text, the case name.
    class Kind {
    public:
        enum Case : std::uint8_t {
            started,
            changed,
            stopped,
            expired,
            holderAdded,
            holderRemoved,
            stoppedEverything,
            paused,
            resumed,
            displayChanged,
        };

        constexpr Kind(Case value) : m_case(value) {}
        constexpr operator Case() const { return m_case; }

        static constexpr std::array<Kind, 10> allCases() {
            return {started, changed, stopped, expired, holderAdded, holderRemoved, stoppedEverything,
                    paused, resumed, displayChanged};
        }
        // Exact and case-sensitive; absent for any other text.
        static std::optional<Kind> fromRawValue(std::string_view rawValue);
        std::string_view rawValue() const;

    private:
        Case m_case;
    };

    Date date;
    Kind kind;
    std::string detail;  // the human-readable line

    // {"date":…,"kind":"started","detail":"Session for 1 hour"}; the date in the enclosing document's form.
    OrderedJSON toJSON(JSONDateForm dateForm) const;
    // All three keys are required; throws JSONDecodingError (dataCorrupted for an unknown kind text).
    static KeepAwakeEvent fromJSON(const OrderedJSON& json, JSONDateForm dateForm);

    friend bool operator==(const KeepAwakeEvent&, const KeepAwakeEvent&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::KeepAwakeEvent::Kind> {
    std::size_t operator()(beamwisp::KeepAwakeEvent::Kind kind) const noexcept {
        return std::hash<int>{}(static_cast<beamwisp::KeepAwakeEvent::Kind::Case>(kind));
    }
};

template <>
struct std::hash<beamwisp::KeepAwakeEvent> {
    std::size_t operator()(const beamwisp::KeepAwakeEvent& event) const noexcept;
};
