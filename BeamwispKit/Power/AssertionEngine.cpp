/*
 * Compares each wanted request with the one assertion held and picks the provider call that closes
 * the gap. apply sends an absent request to releaseAll and a changed kind or name to replace, and
 * updates changed details in place. m_held records what the provider granted, and m_refused
 * whether the last creation failed.
 */
#include "BeamwispKit/Power/AssertionEngine.hpp"

#include <stdexcept>
#include <utility>

namespace beamwisp {

AssertionEngine::AssertionEngine(std::shared_ptr<PowerAssertionProviding> provider) : m_provider(std::move(provider)) {
    if (!m_provider) throw std::invalid_argument("AssertionEngine needs a provider");
}

std::optional<AssertionRequest> AssertionEngine::heldRequest() const {
    if (!m_held) return std::nullopt;
    return m_held->request;
}

AssertionEngine::Outcome AssertionEngine::apply(const std::optional<AssertionRequest>& wanted) {
    if (!wanted) {
        const bool wasHeld = m_held.has_value();
        releaseAll();
        return wasHeld ? Outcome::released : Outcome::unchanged;
    }
    if (!m_held || m_held->request.kind != wanted->kind || m_held->request.name != wanted->name)
        return replace(*wanted);
    // Wanting what is still held clears an earlier refusal: with A held and B refused, applying A
    // again returns unchanged.
    m_refused = false;
    if (m_held->request.details == wanted->details) return Outcome::unchanged;
    m_provider->setDetails(wanted->details, m_held->id);
    m_held->request = *wanted;
    return Outcome::updated;
}

// The new assertion exists before the old one is released, so the machine stays covered.
AssertionEngine::Outcome AssertionEngine::replace(const AssertionRequest& wanted) {
    const std::optional<std::uint32_t> id = m_provider->createWithDetails(wanted.kind, wanted.name, wanted.details);
    if (!id) {
        // m_held is left alone, so an older assertion stays in force and applying the same request
        // again makes a new attempt.
        m_refused = true;
        return Outcome::failed;
    }
    m_refused = false;
    // The exchange hands back the old entry, whose identifier is still needed for the release
    // below.
    const std::optional<Held> previous = std::exchange(m_held, Held{wanted, *id});
    if (!previous) return Outcome::created;
    m_provider->release(previous->id);
    return Outcome::swapped;
}

void AssertionEngine::releaseAll() {
    m_refused = false;
    if (!m_held) return;
    m_provider->release(m_held->id);
    m_held.reset();
}

}  // namespace beamwisp
