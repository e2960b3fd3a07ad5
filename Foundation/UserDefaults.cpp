/*
 * Reads and writes typed settings on top of a backend that stores property-list values. A lookup
 * asks the backend first and then the registered defaults, which this object holds in memory under
 * m_registrationMutex. The typed getters share that lookup and then either convert what they find
 * (bool, integer, double) or accept only the exact type (string, data, array, dictionary). Changes
 * go to the backend first and the notification follows, for a removal only when a value was really
 * taken.
 */
#include "Foundation/UserDefaults.hpp"

#include "Foundation/FileDefaultsBackend.hpp"
#include "Foundation/InMemoryDefaultsBackend.hpp"
#include "Foundation/Numbers.hpp"

#include <strings.h>

namespace beamwisp {
namespace {

// The whole text has to match: "YES" and "True" do, "y" does not and is left for boolValue to try
// as a number.
bool isTrueWord(const std::string& text) {
    return strcasecmp(text.c_str(), "yes") == 0 || strcasecmp(text.c_str(), "true") == 0;
}

// The number a value reads as, keeping an integer exact; absent when it is no number.
std::optional<std::variant<long long, double>> numberOf(const PropertyListValue& value) {
    if (const auto* b = value.asBool()) return *b ? 1LL : 0LL;
    if (const auto* i = value.asInteger()) return *i;
    if (const auto* d = value.asDouble()) return *d;
    if (const auto* s = value.asString()) {
        // The integer reading comes first because a double holds whole numbers exactly only up to
        // 2^53: "9007199254740993" would otherwise come back as 9007199254740992.
        if (const auto i = parseInt64(*s)) return *i;
        if (const auto d = parseCDouble(*s)) return *d;
    }
    return std::nullopt;
}

// Nothing is converted: a stored integer 5 asked for as a string is absent, not "5".
template <typename T>
std::optional<T> exactly(const std::optional<PropertyListValue>& value) {
    if (!value) return std::nullopt;
    if (const auto* v = std::get_if<T>(&value->storage())) return *v;
    return std::nullopt;
}

}  // namespace

UserDefaults::UserDefaults(std::unique_ptr<UserDefaultsBackend> backend, NotificationCenter& center)
    : m_backend(std::move(backend)),
      m_center(center) {}

std::unique_ptr<UserDefaults> UserDefaults::inMemory(NotificationCenter& center) {
    return std::make_unique<UserDefaults>(std::make_unique<InMemoryDefaultsBackend>(), center);
}

std::unique_ptr<UserDefaults> UserDefaults::suite(const std::string& suiteName, const std::filesystem::path& folder,
                                                  NotificationCenter& center) {
    return std::make_unique<UserDefaults>(std::make_unique<FileDefaultsBackend>(folder, suiteName), center);
}

// An unset, empty or relative variable falls back to the home folder: "/x" gives "/x/Beamwisp",
// while "conf" gives ".config/Beamwisp" under home.
std::filesystem::path UserDefaults::configFolder(const char* xdgConfigHome, const std::filesystem::path& home) {
    if (xdgConfigHome && std::filesystem::path(xdgConfigHome).is_absolute())
        return std::filesystem::path(xdgConfigHome) / "Beamwisp";
    return home / ".config" / "Beamwisp";
}

// A stored value hides the registered one, which shows again once the stored one is removed. The
// mutex guards only m_registered, and the result is copied out while it is held, so a later
// registration cannot change what the caller got.
std::optional<PropertyListValue> UserDefaults::object(const std::string& key) const {
    if (auto stored = m_backend->value(key)) return stored;
    const std::lock_guard lock(m_registrationMutex);
    const auto registered = m_registered.find(key);
    if (registered == m_registered.end()) return std::nullopt;
    return registered->second;
}

bool UserDefaults::hasStoredValue(const std::string& key) const { return m_backend->value(key).has_value(); }

void UserDefaults::set(const std::string& key, PropertyListValue value) {
    m_backend->write(key, std::move(value));
    postChange();
}

void UserDefaults::removeObject(const std::string& key) { take(key); }

std::optional<PropertyListValue> UserDefaultsBackend::take(const std::string& key) {
    return takeIf(key, [](const PropertyListValue&) { return true; });
}

// The condition sees the value while it is still in the dictionary, so a refusal leaves the entry
// untouched. Extracting the node lets the value be moved out rather than copied. No lock is taken
// here.
std::optional<PropertyListValue> UserDefaultsBackend::takeFrom(PropertyListValue::Dictionary& values,
                                                               const std::string& key, const TakeCondition& accept) {
    const auto found = values.find(key);
    if (found == values.end() || !accept(found->second)) return std::nullopt;
    return std::move(values.extract(found).mapped());
}

std::optional<PropertyListValue> UserDefaults::take(const std::string& key) {
    auto taken = m_backend->take(key);
    if (taken) postChange();
    return taken;
}

std::optional<PropertyListValue> UserDefaults::takeIf(const std::string& key,
                                                      const UserDefaultsBackend::TakeCondition& accept) {
    auto taken = m_backend->takeIf(key, accept);
    if (taken) postChange();
    return taken;
}

// Registering a key again replaces its earlier default, and keys not named keep theirs. No change
// is posted.
void UserDefaults::registerDefaults(const PropertyListValue::Dictionary& defaults) {
    const std::lock_guard lock(m_registrationMutex);
    for (const auto& [key, value] : defaults) m_registered.insert_or_assign(key, value);
}

PropertyListValue::Dictionary UserDefaults::dictionaryRepresentation() const {
    PropertyListValue::Dictionary result = m_backend->values();
    const std::lock_guard lock(m_registrationMutex);
    result.insert(m_registered.begin(), m_registered.end());  // stored values win: insert keeps them
    return result;
}

bool UserDefaults::boolValue(const std::string& key) const {
    const auto value = object(key);
    if (!value) return false;
    if (const auto* s = value->asString(); s && isTrueWord(*s)) return true;
    const auto number = numberOf(*value);
    if (!number) return false;
    // The comparison is made in the number's own type, so 0.5 is true; going through an integer
    // would cut it to 0.
    return std::visit([](auto n) { return n != 0; }, *number);
}

long long UserDefaults::integer(const std::string& key) const {
    const auto value = object(key);
    const auto number = value ? numberOf(*value) : std::nullopt;
    if (!number) return 0;
    if (const auto* i = std::get_if<long long>(&*number)) return *i;
    // A plain cast of a double beyond the range of long long, such as 1e19, is undefined in C++.
    return saturatingInt64(std::get<double>(*number));
}

double UserDefaults::doubleValue(const std::string& key) const {
    const auto value = object(key);
    const auto number = value ? numberOf(*value) : std::nullopt;
    if (!number) return 0;
    return std::visit([](auto n) { return static_cast<double>(n); }, *number);
}

std::optional<std::string> UserDefaults::string(const std::string& key) const {
    return exactly<std::string>(object(key));
}

std::optional<Data> UserDefaults::data(const std::string& key) const { return exactly<Data>(object(key)); }

std::optional<PropertyListValue::Array> UserDefaults::array(const std::string& key) const {
    return exactly<PropertyListValue::Array>(object(key));
}

std::optional<PropertyListValue::Dictionary> UserDefaults::dictionary(const std::string& key) const {
    return exactly<PropertyListValue::Dictionary>(object(key));
}

// No caller holds m_registrationMutex at this point, so code run by the post can read settings
// through object() without deadlocking on it.
void UserDefaults::postChange() { m_center.post(didChangeNotification, this); }

}  // namespace beamwisp
