#pragma once

#include "BeamwispKit/Power/AssertionRequest.hpp"
#include "BeamwispKit/Power/PowerAssertionProviding.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace beamwisp {

// A provider that keeps its assertions in memory and records every call, in order.
class FakePowerAssertions final : public PowerAssertionProviding {
public:
    struct Live {
        std::uint32_t id;
        AssertionKind kind;
        std::string name;
        std::string details;
        friend bool operator==(const Live&, const Live&) = default;
    };

    struct Create {
        AssertionKind kind;
        std::string name;
        friend bool operator==(const Create&, const Create&) = default;
    };
    struct SetDetails {
        std::uint32_t id;
        std::string details;
        friend bool operator==(const SetDetails&, const SetDetails&) = default;
    };
    struct Release {
        std::uint32_t id;
        friend bool operator==(const Release&, const Release&) = default;
    };
    // One recorded call: create, setDetails or release with its arguments.
    using Call = std::variant<Create, SetDetails, Release>;

    // Records the call, then answers absent when refuseCreate is set; otherwise hands out nextID
    // (identifiers count up from 1 and are never reused) for a live assertion with empty details.
    std::optional<std::uint32_t> create(AssertionKind kind, const std::string& name) override;
    // Records the call and sets the details of the first live assertion with the identifier.
    void setDetails(const std::string& details, std::uint32_t id) override;
    // Records the call and removes every live assertion with the identifier (none is no error).
    void release(std::uint32_t id) override;

    const std::vector<Live>& live() const { return m_live; }
    const std::vector<Call>& calls() const { return m_calls; }
    std::uint32_t nextID() const { return m_nextID; }

    bool refuseCreate = false;

private:
    std::vector<Live> m_live;
    std::vector<Call> m_calls;
    std::uint32_t m_nextID = 1;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::FakePowerAssertions::Live> {
    std::size_t operator()(const beamwisp::FakePowerAssertions::Live& live) const noexcept;
};
