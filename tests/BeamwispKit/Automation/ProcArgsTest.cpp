/*
 * Hand-built byte records go through the parser of process arguments, and the strings that come
 * out are compared with a list. A record is a 32-bit count, a path ended by NUL, optional NUL
 * padding and then the arguments; malformed records are expected to give a short or empty list.
 * The plain NUL-separated form has neither count nor path and is read by a second function that
 * takes an optional limit.
 */
#include "BeamwispKit/Automation/ProcArgs.hpp"

#include "support/Bytes.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

using namespace beamwisp;
using beamwisp::test::bytes;

namespace {

// A record as the kernel lays it out: the count in this machine's byte order, then the text.
std::vector<std::uint8_t> procArgsBuffer(std::int32_t count, std::string_view rest) {
    std::vector<std::uint8_t> record(sizeof count);
    std::memcpy(record.data(), &count, sizeof count);
    // The view carries its own length, so NULs inside it are copied too. Cases with inner NULs
    // need the sv suffix for this, as a plain literal turned into a view ends at its first NUL.
    record.insert(record.end(), rest.begin(), rest.end());
    return record;
}

using Strings = std::vector<std::string>;
using namespace std::string_view_literals;

struct ProcArgsCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    Strings arguments;
};

}  // namespace

TEST(ProcArgsTest, ParseReadsTheArgumentsAfterThePath) {
    // NULs right after the path are padding and are skipped, but between arguments a second NUL
    // stands for an empty argument. The count is only an upper limit: 4095 is accepted and yields
    // the single argument present, while 4096 is refused.
    const ProcArgsCase cases[] = {
        {"two arguments after padding",
         procArgsBuffer(2, "/usr/bin/rsync\0\0\0\0rsync\0-a\0PATH=/bin\0"sv),
         {"rsync", "-a"}},
        {"no padding", procArgsBuffer(1, "/bin/sh\0sh\0"sv), {"sh"}},
        {"the count stops before the environment", procArgsBuffer(2, "/x\0a\0b\0c\0"sv), {"a", "b"}},
        {"a last argument without its NUL", procArgsBuffer(2, "/x\0a\0bc"sv), {"a", "bc"}},
        {"fewer strings than the count", procArgsBuffer(3, "/x\0a\0"sv), {"a"}},
        {"two NULs make an empty argument", procArgsBuffer(3, "/x\0a\0\0b\0"sv), {"a", "", "b"}},
        {"invalid UTF-8 is replaced", procArgsBuffer(1, "/x\0caf\xC3\0"sv), {"caf\uFFFD"}},
        {"four bytes only", procArgsBuffer(1, ""), {}},
        {"a count of 0", procArgsBuffer(0, "/x\0a\0"sv), {}},
        {"a negative count", procArgsBuffer(-1, "/x\0a\0"sv), {}},
        {"a count of 4096", procArgsBuffer(4096, "/x\0a\0"sv), {}},
        {"a count of 4095", procArgsBuffer(4095, "/x\0a\0"sv), {"a"}},
        {"a path without its NUL", procArgsBuffer(1, "/usr/bin/rsync"), {}},
        {"a path followed only by NULs", procArgsBuffer(1, "/x\0\0\0"sv), {}},
        {"nothing at all", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProcArgs::parse(c.bytes), c.arguments);
    }
}

TEST(ProcArgsTest, NulSeparatedReadsACommandLineList) {
    EXPECT_EQ(ProcArgs::nulSeparated(bytes("python3\0-m\0http.server\0"sv)), (Strings{"python3", "-m", "http.server"}));
    // A process may rewrite its arguments and drop the last NUL.
    EXPECT_EQ(ProcArgs::nulSeparated(bytes("nginx: worker")), Strings{"nginx: worker"});
    EXPECT_EQ(ProcArgs::nulSeparated(bytes("a\0\0b"sv)), (Strings{"a", "", "b"}));
    // The limit counts strings, so c is left out although it is complete.
    EXPECT_EQ(ProcArgs::nulSeparated(bytes("a\0b\0c\0"sv), 2), (Strings{"a", "b"}));
    EXPECT_EQ(ProcArgs::nulSeparated({}), Strings{});
}
