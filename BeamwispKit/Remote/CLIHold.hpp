#pragma once

#include "BeamwispKit/Remote/RemoteResponse.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Whether the application keeps the machine awake for a command-line job, or the tool must hold
// it awake itself, judged from the answer to its lease request.
namespace beamwisp::CLIHold {

// lease: the application took the lease. local: the tool holds the machine awake itself, and
// shows the notice when there is one. Compared by case and payload.
class Decision {
public:
    enum class Kind { lease, local };

    static Decision lease() { return Decision(Kind::lease, std::nullopt); }
    static Decision local(std::optional<std::string> notice) { return Decision(Kind::local, std::move(notice)); }

    Kind kind() const { return m_kind; }
    // The payload of local; absent for lease.
    const std::optional<std::string>& notice() const { return m_notice; }

    friend bool operator==(const Decision&, const Decision&) = default;

private:
    Decision(Kind kind, std::optional<std::string> notice) : m_kind(kind), m_notice(std::move(notice)) {}

    Kind m_kind;
    std::optional<std::string> m_notice;
};

// The notice for when the tool's own power assertion is refused.
inline constexpr std::string_view assertionRefused =
    "beamwisp: the system refused to keep your computer awake; it may sleep before this finishes.";

// No answer: local, silently. ok: lease (whatever error it carries). A refusal: local, with a
// notice that names the error without its leading and trailing dots.
Decision decide(const std::optional<RemoteResponse>& response);

}  // namespace beamwisp::CLIHold

template <>
struct std::hash<beamwisp::CLIHold::Decision> {
    std::size_t operator()(const beamwisp::CLIHold::Decision& decision) const noexcept;
};
