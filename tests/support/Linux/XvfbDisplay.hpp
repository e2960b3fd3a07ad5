#pragma once

#include "support/Linux/TestProcess.hpp"

#include <string>
#include <vector>

namespace beamwisp::test {

// A virtual X server of the test's own, on a display number that was free (Xvfb picks it), so no
// test touches the machine's X server. It is stopped by its process id when this goes.
class XvfbDisplay {
public:
    // `arguments` go to Xvfb as well ("-extension", "MIT-SCREEN-SAVER" to turn one off).
    explicit XvfbDisplay(std::vector<std::string> arguments = {});

    // ":N"
    const std::string& name() const { return m_name; }

private:
    static std::vector<std::string> command(std::vector<std::string> arguments);
    TestProcess m_server;
    std::string m_name;
};

}  // namespace beamwisp::test
