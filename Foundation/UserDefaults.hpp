#pragma once

#include "Foundation/NotificationCenter.hpp"
#include "Foundation/PropertyList.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace beamwisp {

// Where stored values live; the defaults object keeps the registration domain itself.
// Implementations are safe to use from any thread. Writes that cannot be stored throw.
class UserDefaultsBackend {
public:
    // Decides, under the store's lock, whether a value is taken.
    using TakeCondition = std::function<bool(const PropertyListValue&)>;

    virtual ~UserDefaultsBackend() = default;
    virtual std::optional<PropertyListValue> value(const std::string& key) const = 0;
    virtual PropertyListValue::Dictionary values() const = 0;
    // Sets one key, atomically with respect to other writers.
    virtual void write(const std::string& key, PropertyListValue value) = 0;
    // Reads one key and, when `accept` approves its value, removes it, in one step: no other
    // writer, in this process or another, comes between the read and the removal. Returns the
    // value removed; absent when the key held nothing or `accept` refused it (it then stays).
    // `accept` runs under the store's lock and must not use the store.
    virtual std::optional<PropertyListValue> takeIf(const std::string& key, const TakeCondition& accept) = 0;
    // takeIf that accepts any value. This is also removal, so a removal can tell whether it
    // changed anything.
    std::optional<PropertyListValue> take(const std::string& key);

protected:
    // takeIf on values the caller holds under its lock.
    static std::optional<PropertyListValue> takeFrom(PropertyListValue::Dictionary& values, const std::string& key,
                                                     const TakeCondition& accept);
};

// The user-defaults store: stored values over a registration domain of defaults. Safe to use
// from any thread.
// Every change posts didChangeNotification on the writing thread, with this object as sender,
// after the write: every set, and every removal or take that removed something (so an observer
// that removes a key does not wake itself forever). Registering defaults posts nothing.
class UserDefaults {
public:
    static constexpr std::string_view didChangeNotification = "NSUserDefaultsDidChangeNotification";

    UserDefaults(std::unique_ptr<UserDefaultsBackend> backend,
                 NotificationCenter& center = NotificationCenter::defaultCenter());

    // Values only in memory (tests, and suites that need no persistence).
    static std::unique_ptr<UserDefaults> inMemory(NotificationCenter& center = NotificationCenter::defaultCenter());
    // A named suite stored in "<folder>/<suiteName>.defaults" (FileDefaultsBackend), written by
    // atomic replacement under a lock so two processes sharing it lose none of each other's keys.
    // Throws std::invalid_argument for a suite name that is not a plain file name.
    static std::unique_ptr<UserDefaults> suite(const std::string& suiteName, const std::filesystem::path& folder,
                                               NotificationCenter& center = NotificationCenter::defaultCenter());
    // The folder of the app's suites: $XDG_CONFIG_HOME/Beamwisp when that is an absolute path,
    // else <home>/.config/Beamwisp (a relative or empty value is ignored, as XDG asks).
    static std::filesystem::path configFolder(const char* xdgConfigHome, const std::filesystem::path& home);

    // Stored value, else registered default, else absent.
    std::optional<PropertyListValue> object(const std::string& key) const;
    // Whether a value is stored under the key; a registered default does not count.
    bool hasStoredValue(const std::string& key) const;

    // Writes throw when the backend cannot store the value (for a file: std::system_error, or
    // std::length_error for a value too large or too deeply nested); nothing is posted then.
    void set(const std::string& key, PropertyListValue value);
    void removeObject(const std::string& key);
    // Reads and removes a stored value in one step (a command taken by exactly one reader).
    // A registered default is never taken.
    std::optional<PropertyListValue> take(const std::string& key);
    // The same, but only a value that `accept` approves is taken; any other stays stored, with
    // no moment at which another process could find the key empty or write between our read and
    // our removal. `accept` runs under the store's lock and must not use this store.
    std::optional<PropertyListValue> takeIf(const std::string& key, const UserDefaultsBackend::TakeCondition& accept);

    // Adds to the registration domain (not stored; later registrations of a key win).
    void registerDefaults(const PropertyListValue::Dictionary& defaults);
    // Registered defaults overlaid with stored values.
    PropertyListValue::Dictionary dictionaryRepresentation() const;

    // Typed reads of object() with the usual conversions: a Boolean reads as 0 or 1; a number
    // as a Boolean when non-zero; a double as an integer truncated toward zero (clamped, NaN 0);
    // a string "YES"/"true" (any case) as true and a numeric string as its number; anything
    // else, or nothing, as false, 0 or 0.0.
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
