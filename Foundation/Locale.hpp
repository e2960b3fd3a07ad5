#pragma once

#include <string>
#include <utility>

namespace beamwisp {

// A locale by its ICU identifier ("en_US", "de_DE"); the root locale for an empty identifier.
class Locale {
public:
    explicit Locale(std::string identifier) : m_identifier(std::move(identifier)) {}
    static Locale posix() { return Locale("en_US_POSIX"); }
    static Locale root() { return Locale(""); }

    const std::string& identifier() const { return m_identifier; }
    // 1 = Sunday ... 7 = Saturday, as the locale's region prefers.
    int firstWeekday() const;

    friend bool operator==(const Locale&, const Locale&) = default;

private:
    std::string m_identifier;
};

}  // namespace beamwisp
