#include "widget/SetKeepAwakeIntent.hpp"

#include "Beamwisp/Services/Loop/QtEventLoop.hpp"
#include "BeamwispKit/Widget/WidgetShared.hpp"
#include "support/Linux/BusMarker.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Linux/TestProcess.hpp"
#include "support/Patience.hpp"
#include "support/TemporaryFolder.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <chrono>
#include <fstream>
#include <optional>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;
const Date kIssued = test::utcDate("2024-06-14T12:00:00Z");

// A private session bus on which the test hears every "Command", and a suite folder.
class SetKeepAwakeIntentTest : public ::testing::Test {
protected:
    SetKeepAwakeIntentTest() {
        m_listener.attach(m_loop);
        m_intentBus.attach(m_loop);
        auto slot = m_listener.subscribe(
            {"", std::string(WidgetShared::busObjectPath), WidgetShared::busInterface(), "Command"},
            [this](Message&) { ++signals; });
        m_slot = std::move(*slot);
    }

    std::filesystem::path folder() const { return m_folder.path(); }
    std::unique_ptr<UserDefaults> group() const { return UserDefaults::suite(WidgetShared::appGroup(), folder()); }

    // How a run went: whether it finished before `perform` returned, and how long it waited by its
    // own clock.
    struct Run {
        bool atOnce = false;
        std::chrono::steady_clock::duration waited{};
    };
    // Runs the intent to its end on a clock of the test's, which moves on a poll interval each time
    // the run looks at it. With `frozen`, the clock stands still for the test's patience, so only an
    // answer ends the run before then.
    Run perform(std::optional<bool> value, std::optional<std::filesystem::path> at = std::nullopt,
                bool frozen = false) {
        SetKeepAwakeIntent intent;
        intent.value = value;
        bool finished = false;
        QEventLoop wait;
        SetKeepAwakeIntent::Surroundings surroundings{at.value_or(folder()), &m_intentBus, [] { return kIssued; }};
        const std::chrono::steady_clock::time_point started{};
        std::chrono::steady_clock::time_point clock = started, read = started;
        surroundings.monotonic = [&clock, &read, frozen, limit = std::chrono::steady_clock::now() + test::patience] {
            read = clock;
            if (!frozen || std::chrono::steady_clock::now() >= limit) clock += SetKeepAwakeIntent::pollInterval;
            return read;
        };
        intent.perform(surroundings, [&] {
            finished = true;
            wait.quit();
        });
        Run run{finished, {}};
        if (!finished) wait.exec();
        run.waited = read - started;
        // Signals still on their way arrive before the count is read.
        EXPECT_TRUE(test::passMarker(m_intentBus, m_listener));
        return run;
    }

    test::PrivateBus m_bus;
    test::TemporaryFolder m_folder;
    QtEventLoop m_loop;
    Bus m_listener = m_bus.connect();
    Bus m_intentBus = m_bus.connect();
    BusSlot m_slot;
    int signals = 0;
};

TEST_F(SetKeepAwakeIntentTest, AnsweredRequestEndsAtTheFirstReadAfterTheAnswer) {
    test::TestProcess responder({BEAMWISP_WIDGET_RESPONDER, m_bus.address(), folder().string(),
                                 std::to_string(kIssued.secondsSinceReferenceDate)});
    for (const bool value : {true, false}) {
        SCOPED_TRACE(value);
        // Its clock frozen, the run never reaches its 1.5 s: the answer ends it, at a read on a
        // later turn than the signal's.
        const auto run = perform(value, std::nullopt, true);
        EXPECT_FALSE(run.atOnce);
        const WidgetSnapshot answer = WidgetShared::readSnapshot(*group());
        EXPECT_TRUE(answer.appRunning);
        EXPECT_EQ(answer.manualActive, value);
        EXPECT_EQ(WidgetShared::readCommand(*group()), std::nullopt);  // taken
    }
    EXPECT_EQ(signals, 2);
}

TEST_F(SetKeepAwakeIntentTest, WithoutTheApplicationOneCommandAndOneSignalThenTheWholeWait) {
    const auto waited = perform(true).waited;
    EXPECT_GE(waited, 1500ms);
    EXPECT_LT(waited, 1500ms + SetKeepAwakeIntent::pollInterval);
    EXPECT_EQ(signals, 1);
    const auto command = WidgetShared::readCommand(*group());
    ASSERT_TRUE(command.has_value());
    EXPECT_TRUE(command->setAwake);
    EXPECT_EQ(command->issuedAt, kIssued);
}

TEST_F(SetKeepAwakeIntentTest, TheRequestedStateWithoutTheApplicationRunningIsNoAnswer) {
    // Asking to stop while the snapshot says "not running", whose session is off too.
    WidgetShared::write(WidgetSnapshot::notRunning(), *group());
    EXPECT_GE(perform(false).waited, 1500ms);
    EXPECT_EQ(signals, 1);
}

TEST_F(SetKeepAwakeIntentTest, AnUnopenableSuiteOrNoValueEndsAtOnceWithNothingSent) {
    const auto notAFolder = folder() / "file";
    std::ofstream(notAFolder) << "x";
    EXPECT_TRUE(perform(true, notAFolder).atOnce);
    EXPECT_TRUE(perform(std::nullopt).atOnce);
    EXPECT_EQ(signals, 0);
    EXPECT_EQ(WidgetShared::readCommand(*group()), std::nullopt);
}

}  // namespace
}  // namespace beamwisp
