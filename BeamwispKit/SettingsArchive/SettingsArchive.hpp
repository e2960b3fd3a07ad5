#pragma once

#include "BeamwispKit/EventHooks/EventHookSettings.hpp"
#include "BeamwispKit/SettingsArchive/RawJSON.hpp"
#include "BeamwispKit/SettingsArchive/SettingField.hpp"
#include "BeamwispKit/SettingsArchive/SettingValue.hpp"
#include "BeamwispKit/SettingsArchive/SettingsArchiveError.hpp"
#include "BeamwispKit/SettingsArchive/SettingsImportPlan.hpp"
#include "BeamwispKit/Storage/OrderedJSON.hpp"
#include "Foundation/Calendar.hpp"
#include "Foundation/Date.hpp"
#include "Foundation/PropertyList.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {
class UserDefaults;
}

// Moving the user's settings to another computer: a JSON file with the current values of the
// settings in `fields()`, read back into an import plan that is reviewed before it is applied.
// Pure over the defaults object and the bytes passed in.
namespace beamwisp::SettingsArchive {

inline constexpr long long formatVersion = 1;
inline constexpr std::string_view fileExtension = "beamwisp.json";
// The "app" member of every settings file.
inline constexpr std::string_view appName = "beamwisp";

// The archived settings, in the order of the review, of the unreadable titles and of the writes.
// Built afresh on each call.
std::vector<SettingField> fields();

// The file as written. Read back whole, "app", "formatVersion" and "settings" are required and
// each setting reads as a SettingValue.
struct File {
    std::string app;
    long long formatVersion = 0;
    std::optional<std::string> appVersion;  // left out when absent
    std::optional<Date> exportedAt;         // ISO 8601, left out when absent
    std::map<std::string, SettingValue> settings;

    OrderedJSON toJSON() const;
    // Throws JSONDecodingError.
    static File fromJSON(const OrderedJSON& json);

    friend bool operator==(const File&, const File&) = default;
};

// The members that tell whether a file can be imported. Each may be absent; a present one must
// be of its type. Throws JSONDecodingError.
struct Header {
    std::optional<std::string> app;
    std::optional<long long> formatVersion;
    std::optional<Date> exportedAt;

    static Header fromJSON(const OrderedJSON& json);
};

// The settings of a file, before each is checked. Throws JSONDecodingError.
struct Body {
    std::optional<RawJSON::Object> settings;

    static Body fromJSON(const OrderedJSON& json);
};

// The file's bytes: pretty-printed, the keys of every object sorted in byte order (user-given
// keys such as agent ids too), "/" not escaped, the date in ISO 8601 (UTC, whole seconds).
// Every field's current value is written, a missing or invalid one as its default. Writes
// nothing to the defaults. Throws JSONEncodingError for a date that is no finite number.
// (`export` is a C++ keyword.)
Data exportData(const UserDefaults& defaults, std::span<const SettingField> fields,
                std::optional<std::string> appVersion, Date now);

// The plan for importing the file: a value for every field, from the file when it converts and
// is accepted, otherwise the default (listing the title when the file had an unusable value).
// Throws SettingsArchiveError: notBeamwisp for anything without this program's header,
// newerVersion for a format version above formatVersion. Never touches the defaults.
SettingsImportPlan read(std::span<const std::uint8_t> data, std::span<const SettingField> fields);

// Writes each field's planned value, through the field's own writer or as a plain
// property-list value. Keys without a field, and fields without a value, are left alone.
void apply(const SettingsImportPlan& plan, UserDefaults& defaults, std::span<const SettingField> fields);

// "Beamwisp Settings 2026-03-05.beamwisp.json", from the date's day in the calendar.
std::string suggestedFileName(Date now, const Calendar& calendar);

// The event hooks in the archive's text form: trigger raw text → kind raw text, ":", and the
// value exactly as stored. Hooks of kind none with an empty value are left out; an unknown kind
// is written as none.
SettingValue::Strings hookEntries(const UserDefaults& defaults);
// The event hooks an archive's entries describe: each entry with a trigger key and a known kind
// before the first ":" becomes an action whose value is everything after it, untrimmed; other
// entries are dropped.
EventHookSettings hookActions(const SettingValue::Strings& entries);

}  // namespace beamwisp::SettingsArchive
