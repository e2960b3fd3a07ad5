#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp::test {

template <typename Enumeration>
struct RawValueRow {
    Enumeration value;
    std::string_view rawValue;
};

// allCases() is exactly these cases in this order, each case has its raw text and reads back
// from it, and each near miss reads as nothing: stored texts are exact and case-sensitive.
template <typename Enumeration>
void expectRawValues(std::initializer_list<RawValueRow<Enumeration>> rows,
                     std::initializer_list<std::string_view> nearMisses) {
    const auto cases = Enumeration::allCases();
    ASSERT_EQ(cases.size(), rows.size());
    std::size_t index = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.rawValue));
        EXPECT_EQ(cases[index++], row.value);
        EXPECT_EQ(row.value.rawValue(), row.rawValue);
        EXPECT_EQ(Enumeration::fromRawValue(row.rawValue), row.value);
    }
    for (const std::string_view text : nearMisses) {
        EXPECT_EQ(Enumeration::fromRawValue(text), std::nullopt) << '"' << text << '"';
    }
}

// The titles of allCases(), in order.
template <typename Enumeration>
std::vector<std::string> titles() {
    std::vector<std::string> result;
    for (const auto value : Enumeration::allCases()) result.emplace_back(value.title());
    return result;
}

}  // namespace beamwisp::test
