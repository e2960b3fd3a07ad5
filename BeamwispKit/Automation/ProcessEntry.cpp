#include "BeamwispKit/Automation/ProcessEntry.hpp"

#include "BeamwispKit/Support/CanonicalText.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"
#include "Foundation/Text.hpp"
#include "Foundation/UserContext.hpp"

#include <cmath>
#include <iterator>

namespace beamwisp {
namespace {

constexpr double closeShares = 0.5;
constexpr double nanosPerSecond = 1e9;

bool matches(const ProcessEntry& entry, const std::string& query) {
    return CanonicalText::contains(Text::lowercased(entry.name), query) || std::to_string(entry.pid) == query ||
           CanonicalText::contains(Text::lowercased(entry.commandLine()), query);
}

// The display order. Shares more than half a point apart decide, closer ones do not; that is not
// a strict weak ordering (10.0, 10.4 and 10.8 can go round in a circle), so it is only used by
// the merge below, which stays within bounds and keeps equal entries in order whatever it says.
class DisplayOrder {
public:
    explicit DisplayOrder(const Locale& locale) : m_locale(locale) {}

    bool operator()(const ProcessEntry& a, const ProcessEntry& b) const {
        const double shareA = a.cpuPercent.value_or(0);
        const double shareB = b.cpuPercent.value_or(0);
        if (std::abs(shareA - shareB) >= closeShares) return shareA > shareB;
        const std::weak_ordering names = Text::localizedCaseInsensitiveCompare(a.name, b.name, m_locale);
        if (names != std::weak_ordering::equivalent) return names < 0;
        return a.pid < b.pid;
    }

private:
    const Locale& m_locale;
};

// A stable merge sort that needs nothing of `precedes` beyond an answer for each pair.
void mergeSort(std::vector<ProcessEntry>& entries, const DisplayOrder& precedes) {
    if (entries.size() < 2) return;
    const auto middle = entries.begin() + static_cast<std::ptrdiff_t>(entries.size() / 2);
    std::vector<ProcessEntry> left(std::make_move_iterator(entries.begin()), std::make_move_iterator(middle));
    std::vector<ProcessEntry> right(std::make_move_iterator(middle), std::make_move_iterator(entries.end()));
    mergeSort(left, precedes);
    mergeSort(right, precedes);
    std::size_t l = 0;
    std::size_t r = 0;
    for (ProcessEntry& slot : entries) {
        // The left one goes first unless the right one strictly precedes it: equal entries keep their order.
        const bool takeRight = l == left.size() || (r < right.size() && precedes(right[r], left[l]));
        slot = std::move(takeRight ? right[r++] : left[l++]);
    }
}

}  // namespace

std::string ProcessEntry::commandLine() const {
    std::string line = path.empty() ? name : path;
    for (const std::string& argument : arguments) line += " " + argument;
    return line;
}

std::vector<ProcessEntry> ProcessEntry::filter(const std::vector<ProcessEntry>& entries, std::string_view query,
                                               const Locale& locale) {
    const std::string wanted = Text::lowercased(Text::trimmingWhitespace(query));
    std::vector<ProcessEntry> result;
    for (const ProcessEntry& entry : entries) {
        if (wanted.empty() || matches(entry, wanted)) result.push_back(entry);
    }
    mergeSort(result, DisplayOrder(locale));
    return result;
}

std::vector<ProcessEntry> ProcessEntry::filter(const std::vector<ProcessEntry>& entries, std::string_view query) {
    return filter(entries, query, UserContext::current().locale());
}

double ProcessEntry::cpuPercentBetween(std::uint64_t previousNanos, std::uint64_t currentNanos, double elapsed) {
    if (!(elapsed > 0) || currentNanos < previousNanos) return 0;
    return static_cast<double>(currentNanos - previousNanos) / nanosPerSecond / elapsed * 100;
}

bool operator==(const ProcessEntry& a, const ProcessEntry& b) {
    return a.pid == b.pid && CanonicalText::equal(a.name, b.name) && CanonicalText::equal(a.path, b.path) &&
           CanonicalText::equalLists(a.arguments, b.arguments) && a.cpuPercent == b.cpuPercent;
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::ProcessEntry>::operator()(const beamwisp::ProcessEntry& entry) const noexcept {
    return beamwisp::combinedHash(entry.pid, beamwisp::CanonicalText::hash(entry.name),
                                  beamwisp::CanonicalText::hash(entry.path),
                                  beamwisp::CanonicalText::hashList(entry.arguments), entry.cpuPercent);
}
