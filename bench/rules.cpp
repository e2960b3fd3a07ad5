// What evaluating automatic rules costs, alternately in one process so a busy machine slows every
// case alike; prints the median of each case. Each case is measured twice: a whole evaluation
// (conditions, holders, their starts and labels), and the bare judging of the same rules'
// conditions with one clock, which is the floor every evaluation stands on.
//
// Growth: 200 rules of two conditions each, every kind in turn (named, then unnamed so each
// holder's label is the rule's summary), against snapshots of 10, 100, 1,000 and 10,000
// processes, beside the same rules with every condition replaced by on-power. Scale: 200, 800
// and 3,200 mixed, named rules on the 1,000-process snapshot, and how each grows against 200.
// Kinds: 200 rules of two conditions of one kind each on the 1,000-process snapshot, as the cost
// per condition and its ratio to the on-power condition. Every evaluation after the first changes
// no holder, as while the machine stays as it is. At scale, also what the runtime does after each
// evaluation: hand the holders to the keep-awake controller, which finds them unchanged, and ask
// for the next deadline (schedule boundaries, holders' expiries).
//
// Samples are timed by the thread's processor time. A sample of 3,200 rules (five evaluations,
// about 3 ms) is as long as a scheduler's turn: beside a busy loop on every core most of them were
// cut by another process's turn, and wall time counted that wait as if evaluating cost it: 21
// times the 200 rules' median where the same samples' processor time was 12 times (47 times in
// wall time in another run). Usage: rules <runs>
#include "BeamwispKit/Automation/AutomationHolderID.hpp"
#include "BeamwispKit/Automation/AutomationState.hpp"
#include "BeamwispKit/KeepAwake/KeepAwakeController.hpp"
#include "Foundation/UserContext.hpp"
#include "bench/Timing.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace beamwisp;

constexpr int ruleCount = 200;
constexpr int evaluationsPerSample = 5;
constexpr int processCounts[] = {10, 100, 1000, 10000};
constexpr int scaleRuleCounts[] = {200, 800, 3200};
constexpr int kindProcessCount = 1000;
const Date now = Date::fromUnix(1742472000);  // 2025-03-20 12:00 UTC, a Thursday

// One condition of each kind, each holding on the snapshots below.
std::vector<Condition> everyKind() {
    return {
        Condition::OnACPower{},
        Condition::Wifi{{"Office", "Home"}},
        Condition::Schedule{ScheduleWindow(ScheduleWindow::weekdaysOnly(), 9 * 60, 18 * 60)},
        Condition::ExternalDisplay{},
        Condition::App{"org.example.Editor", "Editor", AppWatchMode::running},
        Condition::Process{"process-7"},
        Condition::FolderBusy{"/home/tester/Downloads"},
        Condition::CameraOrMicrophone{},
        Condition::VolumeMounted{"Backup"},
        Condition::CPUAbove{50, 5},
        Condition::AudioPlaying{},
        Condition::BluetoothConnected{"Headphones"},
        Condition::VPNConnected{},
        Condition::CalendarEvent{},
    };
}

SystemSnapshot snapshot(int processes) {
    SystemSnapshot snapshot;
    snapshot.onACPower = true;
    snapshot.wifiSSID = "Home";
    snapshot.externalDisplay = true;
    snapshot.runningApps = TextSet{"org.example.Browser", "org.example.Editor", "org.example.Mail"};
    for (int i = 0; i < processes; ++i) snapshot.processNames.insert("process-" + std::to_string(i));
    snapshot.busyFolders = TextSet{"/home/tester/Downloads"};
    snapshot.cameraInUse = true;
    snapshot.volumes = {{"System", true}, {"Photos", false}, {"backup", false}};
    for (int minute = 10; minute >= 0; --minute) snapshot.cpu.add(75, now.adding(-60.0 * minute));
    snapshot.audioPlaying = true;
    snapshot.bluetoothDevices = {"Keyboard", "headphones"};
    snapshot.vpnConnected = true;
    snapshot.inCalendarEvent = true;
    return snapshot;
}

Rule rule(int index, std::vector<Condition> conditions, bool named) {
    return Rule{
        UUID::random(), named ? "Rule " + std::to_string(index) : "", true, RuleMatch::all, std::move(conditions),
        false};
}

// Rule i holds kinds i and i + 1, so every kind appears and every pair of neighbours meets.
std::vector<Rule> mixedRules(bool named, bool onPowerOnly, int count = ruleCount) {
    const std::vector<Condition> kinds = everyKind();
    std::vector<Rule> rules;
    for (int i = 0; i < count; ++i) {
        std::vector<Condition> conditions{kinds[i % kinds.size()], kinds[(i + 1) % kinds.size()]};
        if (onPowerOnly) conditions.assign(2, Condition::OnACPower{});
        rules.push_back(rule(i, std::move(conditions), named));
    }
    return rules;
}

std::vector<Rule> kindRules(const Condition& condition) {
    std::vector<Rule> rules;
    for (int i = 0; i < ruleCount; ++i) rules.push_back(rule(i, {condition, condition}, true));
    return rules;
}

struct Case {
    std::string name;
    AutomationState state;
    SystemSnapshot snapshot;
    std::vector<double> microseconds;  // per evaluation
    std::vector<double> judging;       // the rules' conditions alone, without the holders
    std::vector<double> deadlines;     // the next deadline after an evaluation
    KeepAwakeController controller;    // holding the holders of the first evaluation
    std::vector<double> syncs;         // handing the holders to the controller again
    std::vector<double> appearances;   // every holder placed at once and gone again

    double evaluation() const { return bench::median(microseconds); }
    double bare() const { return bench::median(judging); }
    double deadline() const { return bench::median(deadlines); }
    double sync() const { return bench::median(syncs); }
    double appearance() const { return bench::median(appearances); }
};

Case makeCase(std::string name, std::vector<Rule> rules, SystemSnapshot snapshot) {
    AutomationConfig config;
    config.rules = std::move(rules);
    Case made{std::move(name), AutomationState(std::move(config), true), std::move(snapshot), {}, {}, {}, {}, {}, {}};
    // The first evaluation makes the holders; those after it find them unchanged.
    made.controller.sync(AutomationHolderID::ownedPrefixes,
                         made.state.evaluate(made.snapshot, now, UserContext::current().calendar()), now);
    return made;
}

void sample(Case& c) {
    const Calendar calendar = UserContext::current().calendar();
    std::size_t holders = 0;
    const double elapsed = bench::threadMicroseconds([&] {
        for (int i = 0; i < evaluationsPerSample; ++i) holders += c.state.evaluate(c.snapshot, now, calendar).size();
    });
    if (holders == 0) std::abort();  // every case keeps something awake
    c.microseconds.push_back(elapsed / evaluationsPerSample);
}

// The conditions alone, as an evaluation judges them: one clock for all the rules.
void sampleConditions(Case& c) {
    const Calendar calendar = UserContext::current().calendar();
    int holding = 0;
    const double elapsed = bench::threadMicroseconds([&] {
        for (int i = 0; i < evaluationsPerSample; ++i) {
            const ConditionClock clock(now, calendar);
            for (const Rule& rule : c.state.config.rules) holding += rule.isSatisfied(c.snapshot, clock);
        }
    });
    if (holding == 0) std::abort();
    c.judging.push_back(elapsed / evaluationsPerSample);
}

// The holders of an evaluation handed to the controller, which holds them already.
void sampleSync(Case& c) {
    int changed = 0;
    const double elapsed = bench::threadMicroseconds([&] {
        for (int i = 0; i < evaluationsPerSample; ++i) {
            changed += c.controller.sync(AutomationHolderID::ownedPrefixes, c.state.holders(), now);
        }
    });
    if (changed != 0) std::abort();  // the holders stay as they are
    c.syncs.push_back(elapsed / evaluationsPerSample);
}

// Every holder of an evaluation placed at once, as when automatic mode is turned on, and all gone
// again, as when it is turned off.
void sampleAppearance(Case& c) {
    const std::vector<Holder> holders = c.state.holders();
    int changed = 0;
    const double elapsed = bench::threadMicroseconds([&] {
        KeepAwakeController controller;
        changed += controller.sync(AutomationHolderID::ownedPrefixes, holders, now);
        changed += controller.sync(AutomationHolderID::ownedPrefixes, {}, now);
    });
    if (changed != 2) std::abort();
    c.appearances.push_back(elapsed);
}

// The earliest moment at which the rules can answer differently, as the runtime asks after each
// evaluation.
void sampleDeadline(Case& c) {
    const Calendar calendar = UserContext::current().calendar();
    int due = 0;
    const double elapsed = bench::threadMicroseconds([&] {
        for (int i = 0; i < evaluationsPerSample; ++i) due += c.state.nextDeadline(now, calendar).has_value();
    });
    if (due == 0) std::abort();  // the schedules' boundaries are ahead
    c.deadlines.push_back(elapsed / evaluationsPerSample);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 0;
    if (runs < 1) return 64;
    UserContext::setCurrent(
        std::make_shared<FixedUserContext>(now, *TimeZone::named("Europe/Berlin"), Locale("en_US"), "/home/tester"));

    std::vector<Case> growth;
    for (const int processes : processCounts) {
        const std::string suffix = " / " + std::to_string(processes) + " processes";
        growth.push_back(makeCase("mixed, named" + suffix, mixedRules(true, false), snapshot(processes)));
        growth.push_back(makeCase("mixed, unnamed" + suffix, mixedRules(false, false), snapshot(processes)));
        growth.push_back(makeCase("on-power only" + suffix, mixedRules(true, true), snapshot(processes)));
    }
    std::vector<Case> scale;
    for (const int count : scaleRuleCounts) {
        scale.push_back(
            makeCase(std::to_string(count) + " rules", mixedRules(true, false, count), snapshot(kindProcessCount)));
    }
    std::vector<Case> kinds;
    for (const Condition& condition : everyKind()) {
        kinds.push_back(
            makeCase(std::string(condition.kind().rawValue()), kindRules(condition), snapshot(kindProcessCount)));
    }

    for (int run = 0; run < runs; ++run) {
        for (std::vector<Case>* cases : {&growth, &scale, &kinds}) {
            for (Case& c : *cases) sample(c);
            for (Case& c : *cases) sampleConditions(c);
        }
        for (Case& c : scale) sampleSync(c);
        for (Case& c : scale) sampleAppearance(c);
        for (Case& c : scale) sampleDeadline(c);
    }

    std::printf("%d rules, 2 conditions each; median of %d samples of %d evaluations\n\n", ruleCount, runs,
                evaluationsPerSample);
    std::printf("%-40s %14s %12s %14s %12s\n", "case", "per evaluation", "vs on-power", "bare judging", "vs bare");
    for (std::size_t i = 0; i < growth.size(); i += 3) {
        const double onPower = growth[i + 2].evaluation();
        for (std::size_t k = i; k < i + 3; ++k) {
            const Case& c = growth[k];
            std::printf("%-40s %11.1f us %11.2fx %11.1f us %11.2fx\n", c.name.c_str(), c.evaluation(),
                        c.evaluation() / onPower, c.bare(), c.evaluation() / c.bare());
        }
    }
    std::printf("\nat scale: mixed, named rules, %d processes; growth against %d rules\n", kindProcessCount,
                scaleRuleCounts[0]);
    std::printf("%-12s %14s %8s %14s %8s %8s %14s %8s %14s %8s %14s %8s\n", "rules", "per evaluation", "growth",
                "bare judging", "growth", "vs bare", "holders synced", "growth", "next deadline", "growth",
                "all at once", "growth");
    for (const Case& c : scale) {
        const Case& first = scale.front();
        std::printf(
            "%-12s %11.1f us %7.2fx %11.1f us %7.2fx %7.2fx %11.1f us %7.2fx %11.1f us %7.2fx %11.1f us %7.2fx\n",
            c.name.c_str(), c.evaluation(), c.evaluation() / first.evaluation(), c.bare(), c.bare() / first.bare(),
            c.evaluation() / c.bare(), c.sync(), c.sync() / first.sync(), c.deadline(), c.deadline() / first.deadline(),
            c.appearance(), c.appearance() / first.appearance());
    }
    std::printf("\nper condition kind, %d processes: a whole evaluation, and the conditions alone\n", kindProcessCount);
    std::printf("%-24s %14s %12s %16s %12s\n", "kind", "evaluation", "vs on-power", "per condition", "vs on-power");
    const double onPower = kinds.front().evaluation();
    const double onPowerAlone = kinds.front().bare();
    for (const Case& c : kinds) {
        std::printf("%-24s %11.1f us %11.2fx %13.1f ns %11.2fx\n", c.name.c_str(), c.evaluation(),
                    c.evaluation() / onPower, c.bare() * 1000 / (2 * ruleCount), c.bare() / onPowerAlone);
    }
    return 0;
}
