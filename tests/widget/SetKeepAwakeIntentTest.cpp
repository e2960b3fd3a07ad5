#include "widget/SetKeepAwakeIntent.hpp"

#include "Beamwisp/Services/Loop/QtEventLoop.hpp"
#include "BeamwispKit/Widget/WidgetShared.hpp"
#include "support/Linux/BusMarker.hpp"
#include "support/Linux/Patience.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Linux/TestProcess.hpp"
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

    // How a run went: whether it finished before `perform` returned, and how long it took.
    struct Run {
        bool atOnce = false;
        std::chrono::steady_clock::duration took{};
    };
    // Runs the intent to its end. With `frozen`, its own clock stands still for the test's
    // patience, so only an answer ends it before then.
    Run perform(std::optional<bool> value, std::optional<std::filesystem::path> at = std::nullopt,
                bool frozen = false) {
        SetKeepAwakeIntent intent;
        intent.value = value;
        bool finished = false;
        QEventLoop wait;
        const auto started = std::chrono::steady_clock::now();
        SetKeepAwakeIntent::Surroundings surroundings{at.value_or(folder()), &m_intentBus, [] { return kIssued; }};
        if (frozen) {
            surroundings.monotonic = [started] {
                const auto now = std::chrono::steady_clock::now();
                return now < started + test::patience ? started : now;
            };
        }
        intent.perform(surroundings, [&] {
            finished = true;
            wait.quit();
        });
        Run run{finished, {}};
        if (!finished) wait.exec();
        run.took = std::chrono::steady_clock::now() - started;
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
        // Its clock frozen, the run never reaches its 1.5 s: the answer ends it, at a read that
        // comes 100 ms or more after the signal.
        const auto run = perform(value, std::nullopt, true);
        EXPECT_GE(run.took, 100ms);
        const WidgetSnapshot answer = WidgetShared::readSnapshot(*group());
        EXPECT_TRUE(answer.appRunning);
        EXPECT_EQ(answer.manualActive, value);
        EXPECT_EQ(WidgetShared::readCommand(*group()), std::nullopt);  // taken
    }
    EXPECT_EQ(signals, 2);
}

TEST_F(SetKeepAwakeIntentTest, WithoutTheApplicationOneCommandAndOneSignalThenTheWholeWait) {
    const auto took = perform(true).took;
    EXPECT_GE(took, 1500ms);
    EXPECT_LT(took, 1500ms + test::patience);
    EXPECT_EQ(signals, 1);
    const auto command = WidgetShared::readCommand(*group());
    ASSERT_TRUE(command.has_value());
    EXPECT_TRUE(command->setAwake);
    EXPECT_EQ(command->issuedAt, kIssued);
}

TEST_F(SetKeepAwakeIntentTest, TheRequestedStateWithoutTheApplicationRunningIsNoAnswer) {
    // Asking to stop while the snapshot says "not running", whose session is off too.
    WidgetShared::write(WidgetSnapshot::notRunning(), *group());
    EXPECT_GE(perform(false).took, 1500ms);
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
