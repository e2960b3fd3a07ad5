/*
 * Builds small /proc and /sys trees in temporary folders and points DeviceProbes at them. The
 * probes answer from the files alone: descriptor links for the camera, sound substream status
 * files for audio, and connector status files for displays. Audio and displays are table-driven,
 * with fresh trees for each case so that no folder carries over.
 */
#include "Linux/Signals/DeviceProbes.hpp"

#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace beamwisp {
namespace {

namespace fs = std::filesystem;

// A /proc and /sys of the test's own making.
struct Trees {
    // The folders come before the probes because the probes are built from their paths.
    test::TemporaryFolder proc, sys;
    DeviceProbes probes{{proc.path(), sys.path()}};

    // A process whose descriptors point at `targets`.
    void process(int pid, const std::vector<std::string>& targets) const {
        const auto fds = proc.path() / std::to_string(pid) / "fd";
        fs::create_directories(fds);
        // As in the real /proc, each descriptor is a symbolic link named by its number. The
        // targets need not exist on the test machine, so what counts is the link's text and not
        // the file behind it.
        for (std::size_t i = 0; i < targets.size(); ++i) fs::create_symlink(targets[i], fds / std::to_string(i));
    }
    // A sound substream's status file, "card0/pcm0c/sub0".
    void substream(const std::string& path, const std::string& state) const {
        const auto folder = proc.path() / "asound" / path;
        fs::create_directories(folder);
        // A closed substream's file holds that one word, while an open one has a "state:" line
        // followed by further fields.
        std::ofstream(folder / "status") << (state == "closed" ? "closed\n"
                                                               : "state: " + state + "\nowner_pid   : 4242\n");
    }
    void connector(const std::string& name, const std::string& status) const {
        const auto folder = sys.path() / "class" / "drm" / name;
        fs::create_directories(folder);
        // "disconnected" contains "connected", so the probe has to compare the whole word, without
        // the line's end.
        std::ofstream(folder / "status") << status << '\n';
    }
};

TEST(DeviceProbesTest, TheCameraIsInUseWhileSomeProcessHoldsAVideoDevice) {
    Trees trees;
    EXPECT_FALSE(trees.probes.cameraInUse()) << "an empty /proc";
    trees.process(100, {"/dev/null", "socket:[123]", "/dev/pts/1"});
    fs::create_directories(trees.proc.path() / "self");  // not a process folder of its own
    fs::create_directories(trees.proc.path() / "200");   // a process whose descriptors can't be seen
    EXPECT_FALSE(trees.probes.cameraInUse());
    // One video device among other descriptors is enough, and the unreadable process 200 must not
    // end the search before 300 is reached.
    trees.process(300, {"/dev/null", "/dev/video0"});
    EXPECT_TRUE(trees.probes.cameraInUse());
}

struct AudioCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> substreams;
    AudioActivity activity;
};
// The letter after the PCM device number gives the direction, c for capture and p for playback,
// and the expected pair is capture first, then playback. Only RUNNING counts, so PREPARED, SETUP,
// PAUSED and DRAINING all read as idle. In the last case both substreams run, but "cards" and
// "pcmXp" lack the number a card or device name needs.
const AudioCase kAudio[] = {
    {"no sound cards", {}, {}},
    {"capturing", {{"card0/pcm0c/sub0", "RUNNING"}, {"card0/pcm0p/sub0", "PREPARED"}}, {true, false}},
    {"playing", {{"card0/pcm0p/sub0", "RUNNING"}, {"card0/pcm0c/sub0", "closed"}}, {false, true}},
    // A headset that plays music has a capture stream too; only a running one counts.
    {"a device with both stream kinds, only playing",
     {{"card1/pcm0p/sub0", "RUNNING"}, {"card1/pcm0c/sub0", "SETUP"}},
     {false, true}},
    {"a device with both stream kinds, only capturing",
     {{"card1/pcm0c/sub1", "RUNNING"}, {"card1/pcm0p/sub0", "closed"}},
     {true, false}},
    {"both, on two cards", {{"card0/pcm3p/sub2", "RUNNING"}, {"card2/pcm1c/sub0", "RUNNING"}}, {true, true}},
    {"neither: paused and drained", {{"card0/pcm0p/sub0", "PAUSED"}, {"card0/pcm0c/sub0", "DRAINING"}}, {false, false}},
    {"folders that are no cards or devices", {{"cards/pcm0p/sub0", "RUNNING"}, {"card0/pcmXp/sub0", "RUNNING"}}, {}},
};

TEST(DeviceProbesTest, EachAudioDirectionIsJudgedByItsOwnRunningSubstreams) {
    for (const auto& c : kAudio) {
        SCOPED_TRACE(c.name);
        Trees trees;
        for (const auto& [path, state] : c.substreams) trees.substream(path, state);
        EXPECT_EQ(trees.probes.audioActivity(), c.activity);
    }
}

struct ConnectorCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> connectors;
    bool external;
};
// The part after "card0-" names the connector's kind, and eDP, LVDS and DSI are built-in panels.
// The kind has to be matched exactly, since "eDP" contains "DP": card1-DP-2 is a monitor,
// card1-eDP-1 a panel. A monitor counts even when the panel itself is disconnected.
const ConnectorCase kDisplays[] = {
    {"no graphics", {}, false},
    {"a laptop's own panel alone", {{"card0-eDP-1", "connected"}, {"card0-HDMI-A-1", "disconnected"}}, false},
    {"the panel and a monitor", {{"card0-eDP-1", "connected"}, {"card0-HDMI-A-1", "connected"}}, true},
    {"a closed lid driving one monitor", {{"card1-eDP-1", "disconnected"}, {"card1-DP-2", "connected"}}, true},
    {"other built-in panels", {{"card0-LVDS-1", "connected"}, {"card0-DSI-1", "connected"}}, false},
    {"a card's own folder is no connector", {{"card0", "connected"}}, false},
};

TEST(DeviceProbesTest, AnExternalDisplayIsAConnectedConnectorOtherThanABuiltInPanel) {
    for (const auto& c : kDisplays) {
        SCOPED_TRACE(c.name);
        Trees trees;
        for (const auto& [name, status] : c.connectors) trees.connector(name, status);
        EXPECT_EQ(trees.probes.externalDisplayConnected(), c.external);
    }
}

}  // namespace
}  // namespace beamwisp
