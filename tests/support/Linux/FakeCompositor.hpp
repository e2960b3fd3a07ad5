#pragma once

#include <string>

struct xcb_connection_t;

namespace beamwisp::test {

// Stands for a compositing manager on an X display: a client that owns the `_NET_WM_CM_S0`
// selection from construction until it goes (its connection closes, which ends the ownership).
class FakeCompositor {
public:
    explicit FakeCompositor(const std::string& display);
    ~FakeCompositor();
    FakeCompositor(const FakeCompositor&) = delete;
    FakeCompositor& operator=(const FakeCompositor&) = delete;

private:
    xcb_connection_t* m_connection = nullptr;
};

}  // namespace beamwisp::test
