#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace beamwisp {

// Why a command line could not be read: the complete text the tool shows. Equal by message.
struct CLIError {
    std::string message;

    friend bool operator==(const CLIError&, const CLIError&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::CLIError> {
    std::size_t operator()(const beamwisp::CLIError& error) const noexcept {
        return std::hash<std::string>{}(error.message);
    }
};
