#pragma once

#include "BeamwispKit/SettingsArchive/SettingValue.hpp"

#include <functional>
#include <optional>
#include <string>

namespace beamwisp {

class UserDefaults;

// One setting that travels in a settings archive: its key, its title in the review, its type
// and default, its own check and review text, and optionally its own reader and writer. The
// functions keep no mutable state and may be called from any thread.
struct SettingField {
    using ValueType = SettingValueType;
    using Check = std::function<bool(const SettingValue&)>;
    using Describe = std::function<std::string(const SettingValue&)>;
    using Load = std::function<std::optional<SettingValue>(const UserDefaults&)>;
    using Store = std::function<void(const SettingValue&, UserDefaults&)>;

    // The type is the case of the default value; without describe the plain text is shown.
    SettingField(std::string key, std::string title, SettingValue defaultValue, Check isValid,
                 Describe describe = &SettingValue::plainText, Load load = {}, Store store = {});

    // The value is of the field's type and passes the field's check.
    bool accepts(const SettingValue& value) const;
    // The value's review text.
    std::string text(const SettingValue& value) const { return describe(value); }
    // The stored or registered value when it is of the field's type (each element too); nothing
    // otherwise.
    std::optional<SettingValue> loadStored(const UserDefaults& defaults) const;
    // The field's own reader (or loadStored) when it gives a value that is accepted; else the default.
    SettingValue currentValue(const UserDefaults& defaults) const;

    std::string key;    // the defaults key, also the member name in the file
    std::string title;  // the setting's name in the review and among the unreadable settings
    ValueType type;
    SettingValue defaultValue;
    Check isValid;
    Describe describe;
    Load load;    // empty: loadStored
    Store store;  // empty: the plain property-list value is written under the key
};

}  // namespace beamwisp
