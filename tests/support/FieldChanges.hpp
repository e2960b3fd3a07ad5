#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <type_traits>
#include <vector>

namespace beamwisp::test {

// One change per field of a record, each applied to its own copy of `base`: every changed copy
// must differ from `base`, so no field is left out of the record's equality. With `checkHash`,
// its hash must differ too; hashing does not promise that, but a field the hash leaves out would
// almost always show here. A record without a hash is checked for equality only.
template <typename Value>
void expectEveryFieldCounts(const Value& base, const std::vector<std::function<void(Value&)>>& changes,
                            bool checkHash = false) {
    for (std::size_t i = 0; i < changes.size(); ++i) {
        Value changed = base;
        changes[i](changed);
        EXPECT_NE(changed, base) << "change " << i;
        if constexpr (std::is_default_constructible_v<std::hash<Value>>) {
            if (checkHash) {
                EXPECT_NE(std::hash<Value>{}(changed), std::hash<Value>{}(base)) << "change " << i;
            }
        }
    }
}

}  // namespace beamwisp::test
