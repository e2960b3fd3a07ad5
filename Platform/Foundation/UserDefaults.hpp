#pragma once

#include "NotificationCenter.hpp"
#include "PropertyList.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace beamwisp {

// Where stored values live; the defaults object keeps the registration domain itself.
class UserDefaultsBackend {
public:
    virtual ~UserDefaultsBackend() = default;
    virtual std::optional<PropertyListValue> value(const std::string& key) const = 0;
    virtual PropertyListValue::Dictionary values() const = 0;
    // Sets (value) or removes (nullopt) one key, atomically with respect to other writers.
    virtual void write(const std::string& key, const std::optional<PropertyListValue>& value) = 0;
    // Reads and removes one key in one step; absent if it held nothing.
    virtual std::optional<PropertyListValue> take(const std::string& key) = 0;
};

// The user-defaults store: stored values over a registration domain of defaults.
// Every change posts didChangeNotification on the writing thread, with this object as sender.
class UserDefaults {
public:
    static constexpr std::string_view didChangeNotification = "NSUserDefaultsDidChangeNotification";

    UserDefaults(std::unique_ptr<UserDefaultsBackend> backend,
                 NotificationCenter& center = NotificationCenter::defaultCenter());

    // Values only in memory (tests, and suites that need no persistence).
    static std::unique_ptr<UserDefaults> inMemory(NotificationCenter& center = NotificationCenter::defaultCenter());
    // A named suite stored in "<folder>/<suiteName>.plist"-like file of ours, written by atomic
    // replacement under a lock so two processes sharing it lose none of each other's keys.
    static std::unique_ptr<UserDefaults> suite(const std::string& suiteName, const std::filesystem::path& folder,
                                               NotificationCenter& center = NotificationCenter::defaultCenter());
    // The folder of the app's suites: $XDG_CONFIG_HOME/Beamwisp, else <home>/.config/Beamwisp.
    static std::filesystem::path configFolder(const char* xdgConfigHome, const std::filesystem::path& home);

    // Stored value, else registered default, else absent.
    std::optional<PropertyListValue> object(const std::string& key) const;
    // Whether a value is stored under the key; a registered default does not count.
    bool hasStoredValue(const std::string& key) const;

    void set(const std::string& key, PropertyListValue value);
    void removeObject(const std::string& key);
    // Reads and removes a stored value in one step (a command taken by exactly one reader).
    std::optional<PropertyListValue> take(const std::string& key);

    // Adds to the registration domain (not stored; later registrations of a key win).
    void registerDefaults(const PropertyListValue::Dictionary& defaults);
    // Registered defaults overlaid with stored values.
    PropertyListValue::Dictionary dictionaryRepresentation() const;

    // Typed reads with the usual conversions: a Boolean reads as 0 or 1, a number as a Boolean
    // when non-zero, a string "YES"/"true"/"1" and a numeric string as a number; otherwise
    // false, 0 or 0.0.
    bool boolValue(const std::string& key) const;
    long long integer(const std::string& key) const;
    double doubleValue(const std::string& key) const;
    // Exact kinds; absent for a value of another kind.
    std::optional<std::string> string(const std::string& key) const;
    std::optional<Data> data(const std::string& key) const;
    std::optional<PropertyListValue::Array> array(const std::string& key) const;
    std::optional<PropertyListValue::Dictionary> dictionary(const std::string& key) const;

    NotificationCenter& notificationCenter() const { return m_center; }

private:
    void postChange();

    std::unique_ptr<UserDefaultsBackend> m_backend;
    NotificationCenter& m_center;
    mutable std::mutex m_registrationMutex;
    PropertyListValue::Dictionary m_registered;
};

}  // namespace beamwisp
