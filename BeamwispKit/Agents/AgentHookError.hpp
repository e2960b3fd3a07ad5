#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace beamwisp {

// Why an agent's configuration file was not edited, in a complete sentence for the user.
// Thrown by the hook editors and the hook installer; compared and hashed by its message.
class AgentHookError : public std::exception {
public:
    explicit AgentHookError(std::string message) : message(std::move(message)) {}
    const char* what() const noexcept override { return message.c_str(); }

    friend bool operator==(const AgentHookError& a, const AgentHookError& b) { return a.message == b.message; }

    std::string message;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::AgentHookError> {
    std::size_t operator()(const beamwisp::AgentHookError& error) const noexcept {
        return std::hash<std::string>{}(error.message);
    }
};
