/*
 * Writes each call into a Log that the test owns, so the record can still be read after the grabs
 * object is gone.
 */
#pragma once

#include "Linux/Keys/KeyGrabbing.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace beamwisp::test {

// Records what the centre asks of its grabs; a combination can be made to fail.
class RecordingKeyGrabs final : public KeyGrabbing {
public:
    struct Log {
        // Refused attempts are listed too, and releasing removes nothing.
        std::vector<std::pair<std::uint32_t, HotKeySpec>> grabs;
        int releases = 0;
        std::vector<HotKeySpec> refused;
        PressHandler press;
    };
    explicit RecordingKeyGrabs(Log& log) : m_log(log) {}
    bool isAvailable() const override { return true; }
    bool grab(std::uint32_t number, const HotKeySpec& spec) override {
        // Recorded before the verdict; a spec in `refused` fails under whatever number it is asked
        // for.
        m_log.grabs.emplace_back(number, spec);
        return std::find(m_log.refused.begin(), m_log.refused.end(), spec) == m_log.refused.end();
    }
    void releaseAll() override { ++m_log.releases; }
    void setPressHandler(PressHandler handler) override { m_log.press = std::move(handler); }

private:
    // Held by reference, so the Log must outlive this object.
    Log& m_log;
};

}  // namespace beamwisp::test
