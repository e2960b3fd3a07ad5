/*
 * Turns the power manager's per-process dictionaries into one flat, sorted list of assertions and
 * answers questions about each. The parser hands every dictionary to a file-local builder, which
 * drops inactive or untyped entries and fills the fields through small readers that each have
 * their own fallback. The queries then work on the stored fields alone and need no table.
 */
#include "BeamwispKit/AwakeReport/SystemAssertion.hpp"

#include "BeamwispKit/AwakeReport/PowerDictionary.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"

#include <algorithm>

namespace beamwisp {
namespace {

template <std::size_t count>
bool contains(const std::array<std::string_view, count>& types, std::string_view type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// An empty text counts as given: an empty true type skips the assertion rather than falling back.
std::string assertionType(const PowerDictionary::Dictionary& dictionary) {
    // The lookup stops at the first key that holds text, so the plain type matters only when the
    // true type is absent.
    if (const std::string* trueType = PowerDictionary::text(dictionary, "AssertionTrueType")) return *trueType;
    if (const std::string* type = PowerDictionary::text(dictionary, "AssertType")) return *type;
    return {};
}

// An empty human-readable reason hides the details rather than falling back to them.
std::optional<std::string> assertionReason(const PowerDictionary::Dictionary& dictionary) {
    const std::string* reason = PowerDictionary::text(dictionary, "HumanReadableReason");
    if (!reason) reason = PowerDictionary::text(dictionary, "Details");
    if (!reason || reason->empty()) return std::nullopt;
    return *reason;
}

std::optional<std::int32_t> onBehalfOf(const PowerDictionary::Dictionary& dictionary) {
    const auto pid = PowerDictionary::integer(dictionary, "AssertionOnBehalfOfPID");
    if (!pid) return std::nullopt;
    // The sign test comes after narrowing, so a value such as 4294967295, which wraps to -1,
    // counts as absent.
    const auto narrowed = static_cast<std::int32_t>(*pid);
    if (narrowed <= 0) return std::nullopt;
    return narrowed;
}

std::string textOr(const PowerDictionary::Dictionary& dictionary, const std::string& key) {
    const std::string* text = PowerDictionary::text(dictionary, key);
    return text ? *text : std::string();
}

std::optional<SystemAssertion> assertion(std::int32_t pid, std::size_t position,
                                         const PowerDictionary::Dictionary& dictionary) {
    // An absent level compares unequal to 0, so only an explicit 0 drops the entry.
    if (PowerDictionary::integer(dictionary, "AssertLevel") == 0) return std::nullopt;
    std::string type = assertionType(dictionary);
    if (type.empty()) return std::nullopt;
    const auto number = PowerDictionary::integer(dictionary, "AssertionId");
    // For pid 312, assertion id 9 gives "312-9"; without an id the third dictionary gives
    // "312-#2". The "#" keeps a position from colliding with a real id. Positions count dropped
    // entries too, and shift when the process's list changes.
    std::string id = std::to_string(pid) + (number ? "-" + std::to_string(*number) : "-#" + std::to_string(position));
    return SystemAssertion{
        .id = std::move(id),
        .pid = pid,
        .processName = textOr(dictionary, "Process Name"),
        .type = std::move(type),
        .name = textOr(dictionary, "AssertName"),
        .created = PowerDictionary::date(dictionary, "AssertStartWhen"),
        .onBehalfOfPID = onBehalfOf(dictionary),
        .reason = assertionReason(dictionary),
    };
}

// Undated assertions count as the earliest.
bool createdBefore(const SystemAssertion& a, const SystemAssertion& b) {
    // Two undated assertions compare equal here and fall through to the id. When just one is
    // undated it goes first, and the order of the tests keeps an empty date from being
    // dereferenced.
    if (a.created != b.created) return !a.created || (b.created && *a.created < *b.created);
    return a.id < b.id;
}

}  // namespace

// The sign is tested again because the field is public and can be set without going through parse.
std::int32_t SystemAssertion::ownerPID() const { return onBehalfOfPID && *onBehalfOfPID > 0 ? *onBehalfOfPID : pid; }

// The match is exact and case-sensitive; parse keeps types outside the list, and they answer false
// here.
bool SystemAssertion::blocksSleep() const { return contains(sleepBlockingTypes, type); }

bool SystemAssertion::keepsDisplayOn() const { return contains(displayTypes, type); }

bool SystemAssertion::isSystemNoise() const { return processName == "powerd" && name.starts_with("Powerd - "); }

std::vector<SystemAssertion> SystemAssertion::parse(const Table& byProcess) {
    std::vector<SystemAssertion> result;
    for (const auto& [pid, dictionaries] : byProcess) {
        for (std::size_t position = 0; position < dictionaries.size(); ++position) {
            if (auto parsed = assertion(pid, position, dictionaries[position])) result.push_back(std::move(*parsed));
        }
    }
    // Entries with equal date and id keep the table's order: ascending pid, then position in the
    // process's list.
    std::stable_sort(result.begin(), result.end(), createdBefore);
    return result;
}

}  // namespace beamwisp

// The defaulted == picks up a new field by itself, while this list must be extended by hand.
std::size_t std::hash<beamwisp::SystemAssertion>::operator()(
    const beamwisp::SystemAssertion& assertion) const noexcept {
    return beamwisp::combinedHash(assertion.id, assertion.pid, assertion.processName, assertion.type, assertion.name,
                                  assertion.created, assertion.onBehalfOfPID, assertion.reason);
}
