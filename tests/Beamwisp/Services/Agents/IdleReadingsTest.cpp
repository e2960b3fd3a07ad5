/*
 * Checks when IdleReadings asks for the idle time and which answers it passes on. A scripted
 * reader takes its answers from a list the test owns, so what is left in the list shows how many
 * questions were asked. Time is manual, which lets a wait of many minutes be checked read by read.
 */
#include "Beamwisp/Services/Agents/IdleReadings.hpp"

#include "support/Beamwisp/ManualTiming.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace beamwisp {
namespace {

using ::testing::ElementsAreArray;

// Answers from a list the test gives, one per question; nothing once it runs out.
class ScriptedIdleTime final : public InputIdleTime {
public:
    explicit ScriptedIdleTime(std::vector<std::optional<double>>& answers) : m_answers(answers) {}
    std::optional<double> secondsSinceLastInput() override {
        // An exhausted list looks like a scripted "no answer", but it shortens nothing and so is
        // not counted as a question.
        if (m_answers.empty()) return std::nullopt;
        const auto answer = m_answers.front();
        m_answers.erase(m_answers.begin());
        return answer;
    }

private:
    std::vector<std::optional<double>>& m_answers;
};

// Reads every 15 s for `reads` times; gives what each read told, nothing where it asked nothing
// or was told nothing, and counts the questions asked.
struct Readings {
    std::vector<std::optional<double>> told;
    int asked = 0;
};

// Takes the answers by value, so the reader uses up this copy and the caller's row stays whole.
Readings every15Seconds(IdleRange range, std::vector<std::optional<double>> answers, int reads) {
    test::ManualTiming timing;
    const std::size_t given = answers.size();
    IdleReadings readings([&answers] { return std::make_unique<ScriptedIdleTime>(answers); }, timing);
    readings.watch(range);
    Readings run;
    for (int read = 0; read < reads; ++read) {
        // Reading comes before the advance, so read n happens at 15 * (n - 1) s, the first at 0.
        run.told.push_back(readings.read());
        timing.advance(15);
    }
    run.asked = static_cast<int>(given - answers.size());
    return run;
}

TEST(IdleReadingsTest, AsksOnlyWhenAReadingCouldBeInTheRangeAndTellsOnlyThose) {
    const std::optional<double> none;
    const IdleRange away{.from = 1800};
    const IdleRange back{.below = 60};
    struct Row {
        const char* name;
        IdleRange range;
        std::vector<std::optional<double>> answers;
        int reads;
        // Left empty where only the last read matters: it must then have told something.
        std::vector<std::optional<double>> told;
        int asked;
    };
    // An idle time grows no faster than the clock, so 100 s cannot reach 1800 before 1700 s have
    // passed. Read 114 falls at 1695 s and still asks nothing, read 115 at 1710 s asks again.
    // Likewise, with no answer, read 20 at 285 s waits and read 21 at 300 s asks. Input can end
    // idleness at any moment, so the range below 60 allows no wait.
    const Row rows[] = {
        {"1799 s waits 1 s, then 1814 s is told", away, {1799, 1814}, 2, {none, 1814}, 2},
        {"1800 s is told at once, and again at the next read", away, {1800, 1815}, 2, {1800, 1815}, 2},
        {"100 s waits 1700 s", away, {100, 1815}, 114, std::vector<std::optional<double>>(114), 1},
        {"100 s, asked again once 1700 s passed", away, {100, 1820}, 115, {}, 2},
        {"no answer waits 300 s", away, {none, 2000}, 20, std::vector<std::optional<double>>(20), 1},
        {"no answer, asked again after 300 s", away, {none, 2000}, 21, {}, 2},
        {"coming back is asked at each read, 60 s is not back, 59 s is", back, {1900, 60, 59}, 3, {none, none, 59}, 3},
        {"an undefined idle time is never told", back, {std::nan("")}, 1, {none}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Readings run = every15Seconds(row.range, row.answers, row.reads);
        EXPECT_EQ(run.asked, row.asked);
        if (!row.told.empty()) {
            EXPECT_THAT(run.told, ElementsAreArray(row.told));
        } else {
            EXPECT_TRUE(run.told.back()) << "the last read is told";
        }
    }
}

TEST(IdleReadingsTest, NothingIsAskedWithoutARangeOrAReaderAndANewRangeAsksAtOnce) {
    test::ManualTiming timing;
    std::vector<std::optional<double>> answers = {100, 100, 100};
    int made = 0;
    IdleReadings readings(
        [&] {
            ++made;
            return std::make_unique<ScriptedIdleTime>(answers);
        },
        timing);
    EXPECT_FALSE(readings.read());
    EXPECT_EQ(made, 0) << "no reader before the first question";

    readings.watch(IdleRange{.from = 1800});
    EXPECT_FALSE(readings.read());
    // The clock has not moved since the last read, so the 1700 s wait still holds.
    EXPECT_FALSE(readings.read());
    EXPECT_EQ(answers.size(), 2u) << "100 s: the next question waits";
    readings.watch(IdleRange{.below = 60});
    // The answer of 100 s is used up but lies outside the new range, so nothing is told.
    EXPECT_FALSE(readings.read());
    EXPECT_EQ(answers.size(), 1u) << "a new range is asked at the next read";
    readings.watch(std::nullopt);
    EXPECT_FALSE(readings.read());
    EXPECT_EQ(answers.size(), 1u);
    // The reader made for the first question also served the one after the change of range.
    EXPECT_EQ(made, 1);

    // With a null factory there is no reader to ask, so even a range without bounds tells nothing.
    IdleReadings without(nullptr, timing);
    without.watch(IdleRange{});
    EXPECT_FALSE(without.read());
}

}  // namespace
}  // namespace beamwisp
