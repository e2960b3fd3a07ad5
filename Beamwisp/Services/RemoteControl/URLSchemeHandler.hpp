#pragma once

#include <functional>
#include <string>
#include <vector>

namespace beamwisp {

// Receives the application's "beamwisp:" URLs. Those that arrive before there is anything to
// carry them out (start-up is still under way) wait, and run in arrival order once it exists.
// Main thread only.
class URLSchemeHandler {
public:
    using Perform = std::function<void(const std::string& url)>;

    void handle(const std::string& url);
    // Carries out the waiting URLs at once, in order; an empty function makes URLs wait again.
    void setPerform(Perform perform);
    const std::vector<std::string>& pending() const { return m_pending; }

private:
    std::vector<std::string> m_pending;
    Perform m_perform;
};

}  // namespace beamwisp
