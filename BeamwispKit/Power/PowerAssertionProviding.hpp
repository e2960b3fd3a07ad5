#pragma once

#include "BeamwispKit/Power/AssertionKind.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace beamwisp {

// What the assertion engine needs of the operating system's power management. Providers have
// identity and are shared by reference; they are called from one thread.
class PowerAssertionProviding {
public:
    virtual ~PowerAssertionProviding() = default;

    // The new assertion's identifier, or absent when the system refused it.
    virtual std::optional<std::uint32_t> create(AssertionKind kind, const std::string& name) = 0;
    // Attaches a details text; a provider without such an operation keeps this one, which does nothing.
    virtual void setDetails(const std::string& details, std::uint32_t id);
    // create, then setDetails when the details are not empty. A provider whose details can only be
    // given when an assertion is made (a new one for each change) makes it once, with them.
    virtual std::optional<std::uint32_t> createWithDetails(AssertionKind kind, const std::string& name,
                                                           const std::string& details);
    virtual void release(std::uint32_t id) = 0;
};

inline void PowerAssertionProviding::setDetails(const std::string&, std::uint32_t) {}

inline std::optional<std::uint32_t> PowerAssertionProviding::createWithDetails(AssertionKind kind,
                                                                               const std::string& name,
                                                                               const std::string& details) {
    const std::optional<std::uint32_t> id = create(kind, name);
    if (id && !details.empty()) setDetails(details, *id);
    return id;
}

}  // namespace beamwisp
