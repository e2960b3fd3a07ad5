/*
 * Reads one setting from the defaults and falls back to the field's default value when nothing
 * usable is there. Both the built-in and the custom reader end in the same test, accepts.
 */
#include "BeamwispKit/SettingsArchive/SettingField.hpp"

#include "Foundation/UserDefaults.hpp"

namespace beamwisp {

// The type member is declared before defaultValue and is therefore initialised first, while the
// parameter it reads has not yet been moved from.
SettingField::SettingField(std::string key, std::string title, SettingValue defaultValue, Check isValid,
                           Describe describe, Load load, Store store)
    : key(std::move(key)),
      title(std::move(title)),
      type(defaultValue.type()),
      defaultValue(std::move(defaultValue)),
      isValid(std::move(isValid)),
      describe(std::move(describe)),
      load(std::move(load)),
      store(std::move(store)) {}

// The type is compared first, so isValid only sees values of the field's type and can rely on the
// matching accessor not being null.
bool SettingField::accepts(const SettingValue& value) const { return value.type() == type && isValid(value); }

std::optional<SettingValue> SettingField::loadStored(const UserDefaults& defaults) const {
    const auto stored = defaults.object(key);
    if (!stored) return std::nullopt;
    return SettingValue::fromPropertyList(*stored, type);
}

SettingValue SettingField::currentValue(const UserDefaults& defaults) const {
    // A custom reader replaces loadStored entirely: when it returns nothing, the default is used
    // and the plain stored value is not tried.
    auto value = load ? load(defaults) : loadStored(defaults);
    if (value && accepts(*value)) return std::move(*value);
    return defaultValue;
}

}  // namespace beamwisp
