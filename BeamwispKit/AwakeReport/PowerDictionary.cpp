/*
 * Looks a key up through a shared helper and then asks the value for the wanted kind, so a missing
 * key and a value of another kind end in the same empty result.
 */
#include "BeamwispKit/AwakeReport/PowerDictionary.hpp"

#include "Foundation/Numbers.hpp"

namespace beamwisp::PowerDictionary {
namespace {

// The pointer leads into the dictionary, so neither it nor the pointer that text() hands on may be
// used after the dictionary is gone.
const PropertyListValue* valueFor(const Dictionary& dictionary, const std::string& key) {
    const auto found = dictionary.find(key);
    return found == dictionary.end() ? nullptr : &found->second;
}

}  // namespace

const std::string* text(const Dictionary& dictionary, const std::string& key) {
    const PropertyListValue* value = valueFor(dictionary, key);
    return value ? value->asString() : nullptr;
}

std::optional<long long> integer(const Dictionary& dictionary, const std::string& key) {
    const PropertyListValue* value = valueFor(dictionary, key);
    if (!value) return std::nullopt;
    if (const bool* flag = value->asBool()) return *flag ? 1 : 0;
    if (const long long* whole = value->asInteger()) return *whole;
    // A double of 2.9 gives 2.
    if (const double* real = value->asDouble()) return saturatingInt64(*real);
    return std::nullopt;
}

std::optional<Date> date(const Dictionary& dictionary, const std::string& key) {
    const PropertyListValue* value = valueFor(dictionary, key);
    if (!value || !value->asDate()) return std::nullopt;
    return *value->asDate();
}

}  // namespace beamwisp::PowerDictionary
