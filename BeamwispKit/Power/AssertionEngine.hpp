#pragma once

#include "BeamwispKit/Power/AssertionRequest.hpp"
#include "BeamwispKit/Power/PowerAssertionProviding.hpp"

#include <cstdint>
#include <memory>
#include <optional>

namespace beamwisp {

// Holds at most one power assertion and turns the sequence of wanted requests into the fewest
// provider calls: a new assertion is created before the old one goes, only the details change
// when nothing else did, and what is held stays held when the system refuses a new one.
// Used from one thread; shared by reference, so it cannot be copied.
class AssertionEngine {
public:
    // What apply did.
    enum class Outcome { unchanged, created, swapped, released, updated, failed };

    // The assertion held now, as it was requested, and the provider's identifier for it.
    struct Held {
        AssertionRequest request;
        std::uint32_t id;
        friend bool operator==(const Held&, const Held&) = default;
    };

    explicit AssertionEngine(std::shared_ptr<PowerAssertionProviding> provider);
    AssertionEngine(const AssertionEngine&) = delete;
    AssertionEngine& operator=(const AssertionEngine&) = delete;

    const std::optional<Held>& held() const { return m_held; }
    std::optional<AssertionRequest> heldRequest() const;
    // The last attempt to create an assertion was refused; cleared by every other apply.
    bool refused() const { return m_refused; }
    const std::shared_ptr<PowerAssertionProviding>& provider() const { return m_provider; }

    // Makes the held assertion match the wanted one (absent: none).
    Outcome apply(const std::optional<AssertionRequest>& wanted);
    // Releases whatever is held. The owner calls it before letting go: dropping the engine
    // releases nothing by itself.
    void releaseAll();

private:
    Outcome replace(const AssertionRequest& wanted);

    std::shared_ptr<PowerAssertionProviding> m_provider;
    std::optional<Held> m_held;
    bool m_refused = false;
};

}  // namespace beamwisp
