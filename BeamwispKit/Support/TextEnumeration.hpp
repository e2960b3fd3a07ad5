#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

namespace beamwisp {

// A row of an enumeration's table: the case and the text it is stored and sent as.
template <typename Case>
struct RawTextCase {
    Case value;
    std::string_view rawValue;
};

// A row for an enumeration whose cases also have a title that people see.
template <typename Case>
struct TitledCase {
    Case value;
    std::string_view rawValue;
    std::string_view title;
};

// True when row i of the table is the case whose value is i, so a case's row is found by its value.
template <typename Cases>
constexpr bool listsCasesInDeclarationOrder() {
    std::size_t index = 0;
    for (const auto& row : Cases::table) {
        if (static_cast<std::size_t>(row.value) != index++) return false;
    }
    return true;
}

// An enumeration stored by raw text. `Cases` declares `enum Case` and `table`, a row per case in
// declaration order with `value` and `rawValue`, plus `title` where the cases have titles, or any
// other per-case text the enumeration shows. `Derived` inherits this constructor and adds only
// what is its own. Enumerators are reached through Derived (`HolderKind::manual`), and a value
// converts to its Case, so it can be switched on and compared.
template <typename Derived, typename Cases>
class TextEnumeration : public Cases {
public:
    using Case = typename Cases::Case;
    static constexpr std::size_t caseCount = std::size(Cases::table);

    constexpr TextEnumeration(Case value) : m_case(value) {}
    constexpr operator Case() const { return m_case; }

    // Every case, in declaration order.
    static constexpr std::array<Derived, caseCount> allCases() {
        return []<std::size_t... index>(std::index_sequence<index...>) {
            return std::array<Derived, caseCount>{Derived(Cases::table[index].value)...};
        }
        (std::make_index_sequence<caseCount>());
    }

    // Exact and case-sensitive; absent for any other text, so "Paused" is not "paused".
    static constexpr std::optional<Derived> fromRawValue(std::string_view rawValue) {
        for (const auto& row : Cases::table) {
            if (row.rawValue == rawValue) return Derived(row.value);
        }
        return std::nullopt;
    }

    constexpr std::string_view rawValue() const { return row().rawValue; }

    constexpr std::string_view title() const requires requires { Cases::table[0].title; }
    { return row().title; }

protected:
    // This case's row of the table, for the per-case texts that only Derived has.
    constexpr const auto& row() const { return Cases::table[m_case]; }

private:
    static_assert(listsCasesInDeclarationOrder<Cases>(), "the table must list the cases in declaration order");

    Case m_case;
};

// Hashes a text enumeration by its case; `std::hash<E>` derives from this.
template <typename Enumeration>
struct TextEnumerationHash {
    std::size_t operator()(Enumeration value) const noexcept {
        return std::hash<int>{}(static_cast<typename Enumeration::Case>(value));
    }
};

}  // namespace beamwisp
