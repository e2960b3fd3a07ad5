/*
 * Checks which panel tone a colour scheme number gives, and how PanelToneWatch learns that number
 * over D-Bus. The bus tests each start a private session bus, put a fake portal on it or leave it
 * out, and attach a client connection to a poll loop. They then turn that loop until the watch's
 * callback has told what is expected or the time is up. The portal's scheme is shared between its
 * service thread and the test, so it is atomic.
 */
#include "Beamwisp/Views/StatusItem/PanelToneWatch.hpp"

#include "Linux/DBus/ExportedObject.hpp"
#include "Linux/Loop/PollLoop.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Linux/ServiceThread.hpp"
#include "support/Patience.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;

// The settings portal with one colour scheme, which the test may change. A portal before 1.18
// has only Read, which wraps the value in a second variant.
class FakePortal {
public:
    enum class Methods { readOne, readOnly };

    FakePortal(const test::PrivateBus& bus, std::uint32_t scheme, Methods methods = Methods::readOne)
        : m_scheme(scheme) {
        m_thread = std::make_unique<test::ServiceThread>(bus.address(), [this, methods](Bus& b, PollLoop&) {
            ExportedInterface settings{PanelToneWatch::settingsInterface, {}, {}, {{"SettingChanged", "ssv"}}};
            if (methods == Methods::readOne) {
                settings.methods.push_back({"ReadOne", "ss", "v", [this](Bus& bus, Message& call) {
                                                auto reply = bus.newReturn(call);
                                                if (reply) reply->append("v", "u", m_scheme.load());
                                                return reply;
                                            }});
            }
            settings.methods.push_back({"Read", "ss", "v", [this](Bus& bus, Message& call) {
                                            auto reply = bus.newReturn(call);
                                            if (!reply) return reply;
                                            // The outer variant is opened by hand and the append
                                            // writes the inner one, so scheme 2 goes out as
                                            // variant(variant(uint32 2)), where ReadOne sends
                                            // variant(uint32 2).
                                            reply->openContainer('v', "v");
                                            reply->append("v", "u", m_scheme.load());
                                            reply->closeContainer();
                                            return reply;
                                        }});
            // The object is exported before the name is requested, so a client that sees the name
            // finds the settings already there.
            auto object = exportObject(b, PanelToneWatch::portalPath, {settings});
            if (!object || !b.requestName(PanelToneWatch::portalName)) throw std::runtime_error("no portal");
            m_object = std::move(*object);
        });
        // Members are destroyed after the thread, so the slot is dropped in the teardown instead
        // of being left to its own destructor.
        m_thread->setTeardown([this] { m_object.reset(); });
    }
    void change(std::uint32_t scheme) {
        // Stored before the signal goes out, so a read prompted by the signal already gets the new
        // scheme.
        m_scheme = scheme;
        // The lambda refers to this call's parameter, so it has to finish before change returns.
        m_thread->run([&](Bus& bus) {
            auto signal =
                bus.newSignal(PanelToneWatch::portalPath, PanelToneWatch::settingsInterface, "SettingChanged");
            signal->append("ssv", "org.freedesktop.appearance", "color-scheme", "u", scheme);
            (void)bus.send(*signal);
        });
    }

private:
    std::atomic<std::uint32_t> m_scheme;
    BusSlot m_object;
    // Declared last and so destroyed first, while the scheme and the slot its handlers use still
    // exist.
    std::unique_ptr<test::ServiceThread> m_thread;
};

TEST(PanelToneWatchTest, ToneOfEachColourScheme) {
    EXPECT_EQ(PanelToneWatch::tone(0), PanelTone::dark);  // no preference
    EXPECT_EQ(PanelToneWatch::tone(1), PanelTone::dark);
    EXPECT_EQ(PanelToneWatch::tone(2), PanelTone::light);
}

TEST(PanelToneWatchTest, ReadsTheSchemeAndFollowsItsChanges) {
    test::PrivateBus session;
    FakePortal portal(session, 2);
    PollLoop loop;
    Bus bus = session.connect();
    bus.attach(loop);
    std::vector<PanelTone> tones;
    PanelToneWatch watch(bus, [&](PanelTone tone) { tones.push_back(tone); });
    // The first tone comes from reading scheme 2, since no signal has been sent yet.
    ASSERT_TRUE(loop.runUntil([&] { return tones.size() == 1; }, test::patience));
    EXPECT_EQ(tones[0], PanelTone::light);

    portal.change(1);
    ASSERT_TRUE(loop.runUntil([&] { return tones.size() == 2; }, test::patience));
    EXPECT_EQ(tones[1], PanelTone::dark);
}

// Debian 12's portal answers ReadOne with UnknownMethod; its Read tells the scheme.
TEST(PanelToneWatchTest, FallsBackToReadWithoutReadOne) {
    test::PrivateBus session;
    FakePortal portal(session, 2, FakePortal::Methods::readOnly);
    PollLoop loop;
    Bus bus = session.connect();
    bus.attach(loop);
    std::vector<PanelTone> tones;
    PanelToneWatch watch(bus, [&](PanelTone tone) { tones.push_back(tone); });
    ASSERT_TRUE(loop.runUntil([&] { return !tones.empty(); }, test::patience));
    // Comparing the whole vector also shows that the fallback told the tone once.
    EXPECT_EQ(tones, std::vector<PanelTone>{PanelTone::light});
}

// Without the portal nothing is told, and the tone stays as it was.
TEST(PanelToneWatchTest, NoPortalTellsNothing) {
    test::PrivateBus session;
    PollLoop loop;
    Bus bus = session.connect();
    bus.attach(loop);
    int told = 0;
    PanelToneWatch watch(bus, [&](PanelTone) { ++told; });
    // The condition is never true, so the loop turns for the full 200 ms and a late callback would
    // still be counted.
    loop.runUntil([] { return false; }, 200ms);
    EXPECT_EQ(told, 0);
}

}  // namespace
}  // namespace beamwisp
