#pragma once

#include "support/Linux/PrivateBus.hpp"
#include "support/Linux/ServiceThread.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp::test {

// The desktop portal's file chooser on a private bus: OpenFile and SaveFile answer with the
// request's path (as a portal of version 3 derives it from the caller's name and its
// handle_token) and remember what they were asked; the test then answers the request with
// respond(), which sends its Response signal.
class FakeFileChooserPortal {
public:
    struct Asked {
        std::string method;  // "OpenFile" or "SaveFile"
        std::string parentWindow;
        std::string title;
        // Each option as text: a string as it is, a boolean "true" or "false", bytes up to their
        // NUL, filters as "name=glob;" for each pattern.
        std::map<std::string, std::string> options;
        std::string requestPath;
    };

    FakeFileChooserPortal(const PrivateBus& bus, std::uint32_t version = 3);
    ~FakeFileChooserPortal();

    // The last call, once one came.
    std::optional<Asked> asked();
    // Sends Response on the last request: 0 with the URIs, 1 cancelled.
    void respond(std::uint32_t response, const std::vector<std::string>& uris);
    // Sends Response on the last request with the arguments `append` puts in, as a broken portal
    // might.
    void respondWith(const std::function<void(Message&)>& append);

private:
    std::mutex m_mutex;
    std::optional<Asked> m_asked;
    BusSlot m_object;
    std::unique_ptr<ServiceThread> m_thread;
};

}  // namespace beamwisp::test
