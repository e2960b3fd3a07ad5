/*
 * Moves settings through a JSON file in three steps: exportData writes the current values, read
 * turns a file's bytes into a plan, and apply writes that plan to the defaults. The fields passed
 * in drive each step, so file members without a field are ignored. Reading is strict about the
 * header, where a problem throws SettingsArchiveError, and lenient about the settings, where a
 * problem leads to default values. Only apply changes the defaults.
 */
#include "BeamwispKit/SettingsArchive/SettingsArchive.hpp"

#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "Foundation/UserDefaults.hpp"

#include <cstdio>

namespace beamwisp::SettingsArchive {
namespace {

constexpr JSONDateForm archiveDateForm = JSONDateForm::iso8601;
// Sorted keys make the text independent of the order in which members are added to the objects.
constexpr JSONWriteOptions writeOptions{.pretty = true, .sortedKeys = true, .escapeSlashes = false};

constexpr std::string_view archiveAppKey = "app";
constexpr std::string_view archiveFormatVersionKey = "formatVersion";
constexpr std::string_view archiveAppVersionKey = "appVersion";
constexpr std::string_view archiveExportedAtKey = "exportedAt";
constexpr std::string_view archiveSettingsKey = "settings";

// The file's settings, or none when the body cannot be read: that is no error, every field then
// takes its default.
RawJSON::Object bodySettings(const OrderedJSON& document) {
    try {
        // An absent "settings" member and one that fails to decode end alike, in an empty map. One
        // number outside the range of doubles anywhere in the settings therefore resets every
        // field, and since no member is then found, no title is listed as unreadable.
        return Body::fromJSON(document).settings.value_or(RawJSON::Object());
    } catch (const JSONDecodingError&) {
        return {};
    }
}

OrderedJSON parsed(std::span<const std::uint8_t> data) {
    try {
        return JSONCoding::read(data);
    } catch (const JSONDecodingError&) {
        // Bytes that are not JSON are reported like JSON of another program, so callers have only
        // SettingsArchiveError to handle for the file's content.
        throw SettingsArchiveError::notBeamwisp();
    }
}

// The header of a file this program can import.
Header importableHeader(const OrderedJSON& document) {
    Header header;
    try {
        header = Header::fromJSON(document);
    } catch (const JSONDecodingError&) {
        throw SettingsArchiveError::notBeamwisp();
    }
    // Both members are optional in Header so that their absence arrives here as a plain test; a
    // missing app compares unequal to appName.
    if (header.app != appName || !header.formatVersion) throw SettingsArchiveError::notBeamwisp();
    // The bare formatVersion is the namespace constant, 1: a file with 2 throws newerVersion(2),
    // and one with 1 or less goes on.
    if (*header.formatVersion > formatVersion) throw SettingsArchiveError::newerVersion(*header.formatVersion);
    return header;
}

}  // namespace

OrderedJSON File::toJSON() const {
    JSONObjectWriter settingsObject(archiveDateForm);
    // The settings object is built first because the outer writer takes it as one finished value.
    for (const auto& [key, value] : settings) settingsObject.value(key, value.toJSON());
    JSONObjectWriter object(archiveDateForm);
    object.string(archiveAppKey, app)
        .integer(archiveFormatVersionKey, formatVersion)
        .stringIfPresent(archiveAppVersionKey, appVersion);
    object.dateIfPresent(archiveExportedAtKey, exportedAt).value(archiveSettingsKey, std::move(settingsObject).json());
    return std::move(object).json();
}

File File::fromJSON(const OrderedJSON& json) {
    const JSONObjectReader object(json, archiveDateForm);
    // Braced initialisers run from left to right in the order of File's members, so the order of
    // these reads must follow the struct. The settings start empty and are filled below.
    File file{object.string(archiveAppKey),
              object.integer(archiveFormatVersionKey),
              object.stringIfPresent(archiveAppVersionKey),
              object.dateIfPresent(archiveExportedAtKey),
              {}};
    const JSONObjectReader settingsObject = object.object(archiveSettingsKey);
    for (const auto& member : settingsObject.members()) {
        // The first of repeated keys stays, yet each value is converted, so one unsupported value
        // anywhere makes the whole read throw. The import in read avoids this strictness by going
        // through Header and Body.
        file.settings.try_emplace(member.key, SettingValue::fromJSON(member.value));
    }
    return file;
}

Header Header::fromJSON(const OrderedJSON& json) {
    const JSONObjectReader object(json, archiveDateForm);
    return Header{object.stringIfPresent(archiveAppKey), object.integerIfPresent(archiveFormatVersionKey),
                  object.dateIfPresent(archiveExportedAtKey)};
}

Body Body::fromJSON(const OrderedJSON& json) {
    const JSONObjectReader object(json, archiveDateForm);
    const OrderedJSON* settings = object.valueIfPresent(archiveSettingsKey);
    // No settings at all is allowed and stays distinct from an empty object: the optional is empty
    // here and holds an empty map there.
    if (!settings) return Body{};
    const RawJSON raw = RawJSON::fromJSON(*settings);
    if (!raw.objectValue()) throw JSONDecodingError::typeMismatch("Expected to decode an object for \"settings\".");
    return Body{*raw.objectValue()};
}

Data exportData(const UserDefaults& defaults, std::span<const SettingField> fields,
                std::optional<std::string> appVersion, Date now) {
    // Since now is always given, an exported file carries its date; appVersion may still be
    // absent.
    File file{std::string(appName), formatVersion, std::move(appVersion), now, {}};
    // currentValue puts the default in place of a missing or rejected value, so each field gets an
    // entry. Of two fields with the same key, the later one wins.
    for (const SettingField& field : fields) file.settings.insert_or_assign(field.key, field.currentValue(defaults));
    return JSONCoding::writeData(file.toJSON(), writeOptions);
}

SettingsImportPlan read(std::span<const std::uint8_t> data, std::span<const SettingField> fields) {
    const OrderedJSON document = parsed(data);
    // The header is checked before the settings are looked at, so a foreign or newer file is
    // refused and never becomes a plan full of defaults.
    const Header header = importableHeader(document);
    const RawJSON::Object settings = bodySettings(document);
    SettingsImportPlan plan;
    for (const SettingField& field : fields) {
        const auto member = settings.find(field.key);
        // A missing member is normal, for instance when the file was written without this setting,
        // so the default is planned and the title is not listed.
        if (member == settings.end()) {
            plan.values.insert_or_assign(field.key, field.defaultValue);
            continue;
        }
        // Here 0 and 1 count as truth values, but only for a field of type boolean; an integer
        // field still reads 1 as the number 1.
        auto value = SettingValue::from(member->second, field.type, true);
        if (value && field.accepts(*value)) {
            plan.values.insert_or_assign(field.key, std::move(*value));
        } else {
            // A value of the wrong type and one that fails the field's check are treated alike:
            // the default goes into the plan and will be written by apply, and the title tells the
            // user about it.
            plan.values.insert_or_assign(field.key, field.defaultValue);
            plan.unreadable.push_back(field.title);
        }
    }
    plan.exportedAt = header.exportedAt;
    return plan;
}

void apply(const SettingsImportPlan& plan, UserDefaults& defaults, std::span<const SettingField> fields) {
    for (const SettingField& field : fields) {
        const auto planned = plan.values.find(field.key);
        // A plan made from another list of fields may lack this key; the stored value then stays
        // as it is and is not reset to the default.
        if (planned == plan.values.end()) continue;
        // A field with its own writer takes over completely, and nothing is written under its key
        // from here.
        if (field.store) {
            field.store(planned->second, defaults);
        } else {
            defaults.set(field.key, planned->second.propertyListValue());
        }
    }
}

std::string suggestedFileName(Date now, const Calendar& calendar) {
    const DateComponents day = calendar.components(now);
    char text[64];
    // A component the calendar does not supply is written as zeros. The pattern ends with the dot
    // because fileExtension has none in front.
    std::snprintf(text, sizeof text, "Beamwisp Settings %04d-%02d-%02d.", day.year.value_or(0), day.month.value_or(0),
                  day.day.value_or(0));
    return text + std::string(fileExtension);
}

}  // namespace beamwisp::SettingsArchive
