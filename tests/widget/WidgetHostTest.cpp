/*
 * Drives a WidgetHost with a clock set by hand and a suite in a temporary folder, then checks its
 * timeline, its view and the moment it next wants to wake. A snapshot is written first, the host
 * is built over the same folder, and after m_now moves, advance() brings the view up to date. The
 * last test adds a private bus with two connections, one playing the application and one given to
 * the host.
 */
#include "widget/WidgetHost.hpp"

#include "Beamwisp/Services/Loop/QtEventLoop.hpp"
#include "BeamwispKit/Widget/WidgetShared.hpp"
#include "support/Linux/BusMarker.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Patience.hpp"
#include "support/TemporaryFolder.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace beamwisp {
namespace {

const Date kHostNow = test::utcDate("2024-06-14T12:00:00Z");

WidgetSnapshot timedSession(Date end) {
    WidgetSnapshot snapshot;
    snapshot.appRunning = true;
    snapshot.status = WidgetSnapshot::Status::awake;
    snapshot.manualActive = true;
    snapshot.manualStart = kHostNow.adding(-60);
    snapshot.manualEnd = end;
    return snapshot;
}

class WidgetHostTest : public ::testing::Test {
protected:
    // Opens the suite in the folder that the hosts are given, so what a test writes here is what
    // they read.
    std::unique_ptr<UserDefaults> group() const {
        return UserDefaults::suite(WidgetShared::appGroup(), m_folder.path());
    }

    test::TemporaryFolder m_folder;
    Date m_now = kHostNow;
};

TEST_F(WidgetHostTest, SwapsToTheNextEntryAtItsDateAndTicksOnlyWhileACountdownShows) {
    WidgetShared::write(timedSession(kHostNow.adding(90.5)), *group());
    // The lambda reads m_now through the fixture, so a later assignment moves the host's clock
    // without any waiting.
    WidgetHost host({m_folder.path(), nullptr, [this] { return m_now; }});
    ASSERT_EQ(host.timeline().size(), 2u);
    EXPECT_EQ(host.view().title().toStdString(), "Awake");
    // 90.5 seconds remain and round up to 91, or 1:31; half a second on, exactly 90 remain and the
    // text changes.
    EXPECT_EQ(host.view().detailLine(), QStringLiteral("0:01:31"));
    // The countdown's next second comes before the session's end.
    EXPECT_EQ(host.nextWake(), kHostNow.adding(0.5));

    m_now = kHostNow.adding(0.5);
    host.advance();
    EXPECT_EQ(host.view().detailLine(), QStringLiteral("0:01:30"));
    EXPECT_EQ(host.nextWake(), kHostNow.adding(1.5));

    m_now = kHostNow.adding(90.5);
    host.advance();
    EXPECT_EQ(host.view().entry().date, kHostNow.adding(90.5));
    EXPECT_EQ(host.view().title().toStdString(), "Sleep Allowed");
    EXPECT_EQ(host.nextWake(), std::nullopt);  // nothing more to change by itself
}

TEST_F(WidgetHostTest, NoTimerWithoutACountdown) {
    WidgetShared::write(timedSession(kHostNow.adding(90)), *group());
    m_now = kHostNow.adding(100);  // the session's end has passed before the widget asks
    WidgetHost host({m_folder.path(), nullptr, [this] { return m_now; }});
    EXPECT_EQ(host.timeline().size(), 1u);
    EXPECT_EQ(host.nextWake(), std::nullopt);
}

TEST_F(WidgetHostTest, ReadsAgainWhenTheApplicationAsksTheWidgetToReload) {
    test::PrivateBus bus;
    QtEventLoop loop;
    Bus widgetBus = bus.connect();
    widgetBus.attach(loop);
    Bus application = bus.connect();
    WidgetHost host({m_folder.path(), &widgetBus, [this] { return m_now; }});
    EXPECT_EQ(host.view().title().toStdString(), "Beamwisp");

    WidgetShared::write(timedSession(kHostNow.adding(600)), *group());
    // A failed ASSERT in here returns from the lambda only; the test body goes on.
    const auto reload = [&](const std::string& kind) {
        auto signal =
            application.newSignal(std::string(WidgetShared::busObjectPath), WidgetShared::busInterface(), "Reload");
        ASSERT_TRUE(signal);
        ASSERT_GE(signal->append("s", kind.c_str()), 0);
        ASSERT_TRUE(application.send(*signal));
        // This connection is not attached to the loop, so the signal is pushed out here.
        sd_bus_flush(application.get());
    };
    // The control's kind is not the widget's.
    reload(WidgetShared::controlKind());
    // An unchanged title proves little before the signal has had its chance to arrive, so a marker
    // is passed first.
    ASSERT_TRUE(test::passMarker(application, widgetBus));
    EXPECT_EQ(host.view().title().toStdString(), "Beamwisp");

    reload(WidgetShared::widgetKind());
    // Bounds the wait: if the title never changes, the check below fails instead of the test
    // hanging.
    QDeadlineTimer patience(test::patience);
    while (host.view().title() != QStringLiteral("Awake") && !patience.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(host.view().title().toStdString(), "Awake");
    EXPECT_EQ(host.timeline().size(), 2u);
}

}  // namespace
}  // namespace beamwisp
