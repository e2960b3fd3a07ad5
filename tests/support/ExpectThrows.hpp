#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace beamwisp::test {

// Runs `action` and hands back the error of type Error that it throws, for the caller to check
// its message or code. Records a failure and gives nothing when the action throws nothing; an
// error of another type passes through and fails the test. Callers in tables add SCOPED_TRACE.
template <typename Error, typename Action>
std::optional<Error> expectThrows(Action&& action) {
    try {
        std::forward<Action>(action)();
    } catch (const Error& error) {
        return error;
    }
    ADD_FAILURE() << "threw nothing";
    return std::nullopt;
}

}  // namespace beamwisp::test
