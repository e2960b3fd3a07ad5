#pragma once

#include "Foundation/UniqueFd.hpp"

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace beamwisp::test {

// The application's answer to a request carried out, kept awake by nothing listed, and idle.
inline const std::string carriedOutAwake =
    R"({"ok":true,"status":{"awake":true,"holders":[],"keepsDisplayOn":false,"state":"awake"}})";
inline const std::string carriedOutIdle =
    R"({"ok":true,"status":{"awake":false,"holders":[],"keepsDisplayOn":false,"state":"idle"}})";

// Stands in for the application on its control socket: reads one request line per connection,
// keeps it, and writes the answer that `answer` gives, or holds the connection open without a
// word when it gives none. Serves on a thread of its own until it goes.
class ControlServer {
public:
    using Answer = std::function<std::optional<std::string>(const std::string& line)>;

    ControlServer(const std::filesystem::path& socket, Answer answer);
    // Always the same answer line (a line feed is added).
    ControlServer(const std::filesystem::path& socket, const std::string& answerLine);
    ~ControlServer();
    ControlServer(const ControlServer&) = delete;
    ControlServer& operator=(const ControlServer&) = delete;

    // The request lines as read, each with its line feed.
    std::vector<std::string> lines() const;

private:
    void serve();
    void respond(UniqueFd client);

    UniqueFd m_listener;
    UniqueFd m_wakeRead;
    UniqueFd m_wakeWrite;
    Answer m_answer;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    std::vector<UniqueFd> m_silent;
    std::thread m_thread;
};

}  // namespace beamwisp::test
