/*
 * Turns the answer to a lease request into a decision on who holds the machine awake, and hashes
 * that decision; nothing is sent or held here.
 */
#include "BeamwispKit/Remote/CLIHold.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"

namespace beamwisp::CLIHold {
namespace {

// " (Beamwisp is shutting down)" for "Beamwisp is shutting down.": the error sits inside a sentence.
std::string detail(const std::optional<std::string>& error) {
    if (!error) return "";
    // A view into the caller's string, so trimming copies nothing until the result is built;
    // "..busy." becomes " (busy)".
    std::string_view text = *error;
    while (text.starts_with('.')) text.remove_prefix(1);
    while (text.ends_with('.')) text.remove_suffix(1);
    return " (" + std::string(text) + ")";
}

}  // namespace

Decision decide(const std::optional<RemoteResponse>& response) {
    if (!response) return Decision::local(std::nullopt);
    if (response->ok) return Decision::lease();
    return Decision::local("beamwisp: Beamwisp didn't take the lease" + detail(response->error) +
                           ", so beamwisp is keeping your computer awake by itself.");
}

}  // namespace beamwisp::CLIHold

std::size_t std::hash<beamwisp::CLIHold::Decision>::operator()(
    const beamwisp::CLIHold::Decision& decision) const noexcept {
    // Kind and notice are the two fields that equality compares, so equal decisions hash alike.
    return beamwisp::combinedHash(static_cast<int>(decision.kind()), decision.notice());
}
