#include "support/Linux/XvfbDisplay.hpp"

namespace beamwisp::test {

// Xvfb writes the display number it chose once it accepts connections.
XvfbDisplay::XvfbDisplay(std::vector<std::string> arguments)
    : m_server(command(std::move(arguments))),
      m_name(":" + m_server.readyLine()) {}

std::vector<std::string> XvfbDisplay::command(std::vector<std::string> arguments) {
    std::vector<std::string> words = {"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "640x480x24"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return words;
}

}  // namespace beamwisp::test
