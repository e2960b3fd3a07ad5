#pragma once

#include "Foundation/UniqueFd.hpp"
#include "support/Patience.hpp"

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <string_view>

namespace beamwisp::test {

// A control-socket client as the command-line tool is one: blocking, with time-outs, meant for its
// own thread while the test's loop serves.
class LineClient {
public:
    explicit LineClient(const std::string& path) : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        const timeval patience{std::chrono::duration_cast<std::chrono::seconds>(test::patience).count(), 0};
        ::setsockopt(m_fd.get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        m_connected = ::connect(m_fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    bool connected() const { return m_connected; }
    // False when the server closed the connection first.
    bool write(std::string_view bytes) {
        return ::send(m_fd.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Everything until the server closes (or the tests' limit passes).
    std::string readAll() {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(m_fd.get(), buffer, sizeof buffer)) > 0;) text.append(buffer, n);
        return text;
    }

private:
    UniqueFd m_fd;
    bool m_connected = false;
};

}  // namespace beamwisp::test
