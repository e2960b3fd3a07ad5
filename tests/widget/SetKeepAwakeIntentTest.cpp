#include "widget/SetKeepAwakeIntent.hpp"

#include "Beamwisp/Services/Loop/QtEventLoop.hpp"
#include "BeamwispKit/Widget/WidgetShared.hpp"
#include "support/Linux/Patience.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Linux/TestProcess.hpp"
#include "support/TemporaryFolder.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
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

    // Runs the intent to its end; how long it took.
    std::chrono::steady_clock::duration perform(std::optional<bool> value,
                                                std::optional<std::filesystem::path> at = std::nullopt) {
        SetKeepAwakeIntent intent;
        intent.value = value;
        bool finished = false;
        QEventLoop wait;
        const auto started = std::chrono::steady_clock::now();
        intent.perform({at.value_or(folder()), &m_intentBus, [] { return kIssued; }}, [&] {
            finished = true;
            wait.quit();
        });
        if (!finished) wait.exec();
        const auto took = std::chrono::steady_clock::now() - started;
        // Signals still on their way arrive before the count is read.
        QDeadlineTimer settle(100);
        while (!settle.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return took;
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
        const auto took = perform(value);
        // The first read comes 100 ms after the signal; the wait ends well before its 1.5 s.
        EXPECT_GE(took, 100ms);
        EXPECT_LT(took, 1200ms);
        const WidgetSnapshot answer = WidgetShared::readSnapshot(*group());
        EXPECT_TRUE(answer.appRunning);
        EXPECT_EQ(answer.manualActive, value);
        EXPECT_EQ(WidgetShared::readCommand(*group()), std::nullopt);  // taken
    }
    EXPECT_EQ(signals, 2);
}

TEST_F(SetKeepAwakeIntentTest, WithoutTheApplicationOneCommandAndOneSignalThenTheWholeWait) {
    const auto took = perform(true);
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
    EXPECT_GE(perform(false), 1500ms);
    EXPECT_EQ(signals, 1);
}

TEST_F(SetKeepAwakeIntentTest, AnUnopenableSuiteOrNoValueEndsAtOnceWithNothingSent) {
    const auto notAFolder = folder() / "file";
    std::ofstream(notAFolder) << "x";
    EXPECT_LT(perform(true, notAFolder), 50ms);
    EXPECT_LT(perform(std::nullopt), 50ms);
    EXPECT_EQ(signals, 0);
    EXPECT_EQ(WidgetShared::readCommand(*group()), std::nullopt);
}

}  // namespace
}  // namespace beamwisp
