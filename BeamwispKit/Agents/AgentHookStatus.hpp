#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace beamwisp {

// Where one agent tool's configuration stands with this system's hooks. Compared and hashed by
// case and, for `blocked`, by its message.
class AgentHookStatus {
public:
    enum class Kind {
        notInstalled,  // the tool is not set up and its file does not exist
        notConnected,  // no hook of ours in the file (or no file, the tool being set up)
        connected,     // every binding has a hook of ours running the current tool path
        needsUpdate,   // hooks of ours are there, but a binding lacks one or runs another path
        blocked,       // the file cannot be edited safely; the message says why
    };

    static AgentHookStatus notInstalled() { return AgentHookStatus(Kind::notInstalled); }
    static AgentHookStatus notConnected() { return AgentHookStatus(Kind::notConnected); }
    static AgentHookStatus connected() { return AgentHookStatus(Kind::connected); }
    static AgentHookStatus needsUpdate() { return AgentHookStatus(Kind::needsUpdate); }
    static AgentHookStatus blocked(std::string message) { return AgentHookStatus(Kind::blocked, std::move(message)); }

    Kind kind() const { return m_kind; }
    // Empty unless blocked.
    const std::string& message() const { return m_message; }

    std::string_view title() const;
    // True for `needsUpdate` too: hooks that need renewing still report.
    bool isConnected() const { return m_kind == Kind::connected || m_kind == Kind::needsUpdate; }

    friend bool operator==(const AgentHookStatus&, const AgentHookStatus&) = default;

private:
    explicit AgentHookStatus(Kind kind, std::string message = {}) : m_kind(kind), m_message(std::move(message)) {}

    Kind m_kind;
    std::string m_message;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::AgentHookStatus> {
    std::size_t operator()(const beamwisp::AgentHookStatus& status) const noexcept;
};
