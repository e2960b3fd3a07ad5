#pragma once

#include "Beamwisp/Services/Sessions/BuiltInEndActions.hpp"
#include "Foundation/Log.hpp"

#include <string>
#include <vector>

namespace beamwisp::test {

// Keeps the built-in actions asked for, in order, and writes a log line for each under
// "test-actions", so a test can see where it fell among the runner's own lines.
class RecordingEndActions final : public BuiltInEndActions {
public:
    void perform(EndAction action) override {
        performed.push_back(action);
        Logger("test-actions").notice("performed {}", {LogValue::publicText(action.rawValue())});
    }
    std::vector<EndAction> performed;
};

}  // namespace beamwisp::test
