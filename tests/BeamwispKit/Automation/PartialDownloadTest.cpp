/*
 * Tables of names and paths fix how an unfinished download is recognised: by a known suffix, in
 * any letter case, with at least one character before it. The path test expects the same rule to
 * hold for path components, and the answer to be the path's text up to the last component that
 * qualifies.
 */
#include "BeamwispKit/Automation/PartialDownload.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace beamwisp;

TEST(PartialDownloadTest, APartialNameEndsWithASuffixAndIsLongerThanIt) {
    struct Row {
        const char* name;
        bool partial;
    };
    const Row rows[] = {
        {"a.download", true},
        {"a.CRDOWNLOAD", true},
        {"b.part", true},
        {"c.partial", true},
        {"d.opdownload", true},
        {"Movie.MP4.CrDownload", true},
        // A suffix alone names no download; near misses are ordinary files.
        {".part", false},
        {"part", false},
        {"a.downloaded", false},
        {"a.par", false},
        {"", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PartialDownload::isPartial(row.name), row.partial);
    }
}

TEST(PartialDownloadTest, PartialRootIsThePathUpToItsDeepestPartialComponent) {
    struct Row {
        const char* path;
        std::optional<std::string> root;
    };
    // In /d/a.part/b.partial/c two components qualify and the deeper one ends the root, so only /c
    // is cut off. A doubled or trailing slash does not disturb the result.
    const Row rows[] = {
        {"/Users/a/Downloads/x.zip.download/Contents/data", "/Users/a/Downloads/x.zip.download"},
        {"/Users/a/Downloads/x.part", "/Users/a/Downloads/x.part"},
        {"/d/a.part/b.partial/c", "/d/a.part/b.partial"},
        {"/d/a.part/c", "/d/a.part"},
        {"/d/a.part//c/", "/d/a.part"},
        {"relative/x.crdownload/y", "relative/x.crdownload"},
        {"x.part", "x.part"},
        {"/d/a.txt", std::nullopt},
        {"/d/.part/c", std::nullopt},
        {"/", std::nullopt},
        {"", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(PartialDownload::partialRoot(row.path), row.root);
    }
}
