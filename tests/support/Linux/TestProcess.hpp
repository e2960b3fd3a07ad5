#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace beamwisp::test {

// A program that a test starts for itself (a bus daemon, an X server) and stops by its process
// id when this goes. The program tells that it is ready by writing one line to descriptor 3;
// its own output goes nowhere, so it cannot hold the test's output open.
class TestProcess {
public:
    // Throws when the program cannot start or says nothing within 10 s.
    explicit TestProcess(std::vector<std::string> argv);
    ~TestProcess();
    TestProcess(const TestProcess&) = delete;
    TestProcess& operator=(const TestProcess&) = delete;

    pid_t pid() const { return m_pid; }
    // What it wrote on descriptor 3, without the newline.
    const std::string& readyLine() const { return m_readyLine; }

private:
    pid_t m_pid = -1;
    std::string m_readyLine;
};

}  // namespace beamwisp::test
