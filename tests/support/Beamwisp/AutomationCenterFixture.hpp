#pragma once

#include "Beamwisp/Services/Automation/AutomationCenter.hpp"
#include "Linux/Loop/PollLoop.hpp"
#include "support/Beamwisp/KeepAwakeModelFixture.hpp"
#include "support/Beamwisp/RecordingAutomationServices.hpp"

#include <memory>
#include <optional>
#include <string>

namespace beamwisp::test {

// An automation centre over a keep-awake model that only derives state, with recording signal
// sources and agent services; the clock and the main queue move only when the test moves them.
class AutomationCenterFixture : public KeepAwakeModelFixture {
protected:
    PollLoop loop;
    RecordingSignalSources sources;
    RecordingAgentServices agents;
    RecordingHUD hud;
    CommandLineControl commandLine;
    std::unique_ptr<AutomationCenter> center;

    AutomationCenter::Surroundings surroundings(std::optional<AutomationCenter::ControlSocket> socket = std::nullopt) {
        return AutomationCenter::Surroundings{clock,   queue,        loop, &sources,
                                              &agents, &commandLine, &hud, std::move(socket)};
    }
    // Made and started, with its first pass done.
    AutomationCenter& startCenter(std::optional<AutomationCenter::ControlSocket> socket = std::nullopt) {
        if (!model) make(false);
        center = std::make_unique<AutomationCenter>(*model, *defaults, surroundings(std::move(socket)));
        center->start();
        settle();
        return *center;
    }

    RemoteResponse send(const RemoteRequest& request) {
        RemoteResponse response = center->handleRemoteRequest(request);
        settle();
        return response;
    }
    static RemoteRequest request(RemoteRequest::Command command) { return RemoteRequest::make(command); }
    static RemoteRequest lease(RemoteRequest::Command command, std::string id) {
        RemoteRequest request = RemoteRequest::make(command);
        request.leaseID = std::move(id);
        return request;
    }

    // The controller's holder of this id; nullptr when it has none.
    const Holder* holder(std::string_view id) const {
        for (const Holder& holder : model->controller().holders()) {
            if (holder.id == id) return &holder;
        }
        return nullptr;
    }
};

}  // namespace beamwisp::test
