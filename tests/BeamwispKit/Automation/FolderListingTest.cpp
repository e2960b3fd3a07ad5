/*
 * Checks how paths on a real disk become FolderItem values: the path, whether it exists, its size
 * and whether it is a folder. SetUp builds a small tree in a temporary folder, which the tests
 * read as a whole folder, as one path or as a list of changed paths. Sizes are compared exactly,
 * so the expected items depend on what SetUp writes.
 */
#include "BeamwispKit/Automation/FolderListing.hpp"

#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace beamwisp;

namespace {

class FolderListingTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(root() + "/sub");
        write(root() + "/file.txt", "hello");
        write(root() + "/.hidden", "");
        // The target is an absolute path, and a symbolic link's own size is the length of its
        // target text. That is why the listing test expects the length of root() + "/sub" here.
        std::filesystem::create_symlink(root() + "/sub", root() + "/link");
    }

    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // test reads its size.
    static void write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

    std::string root() const { return folder.path().string(); }

    test::TemporaryFolder folder;
};

// A directory is listed in no fixed order, so items are sorted before they are compared.
std::vector<FolderItem> sortedByPath(std::vector<FolderItem> items) {
    std::sort(items.begin(), items.end(), [](const FolderItem& a, const FolderItem& b) { return a.path < b.path; });
    return items;
}

}  // namespace

TEST_F(FolderListingTest, ItemsOfAFolderAreItsDirectChildrenHiddenOnesIncluded) {
    write(root() + "/sub/deeper.txt", "not listed");
    // The folder's path is joined as given, trailing slash or not.
    for (const std::string& given : {root(), root() + "/"}) {
        SCOPED_TRACE(given);
        EXPECT_EQ(sortedByPath(FolderListing::items(given)),
                  (std::vector<FolderItem>{
                      {root() + "/.hidden", true, 0, false},
                      {root() + "/file.txt", true, 5, false},
                      // A link is described, not followed: it is no folder and its size is its own.
                      {root() + "/link", true, static_cast<std::int64_t>((root() + "/sub").size()), false},
                      {root() + "/sub", true, std::nullopt, true},
                  }));
    }
}

TEST_F(FolderListingTest, AFolderThatCannotBeListedGivesNothing) {
    EXPECT_TRUE(FolderListing::items(root() + "/missing").empty());
    EXPECT_TRUE(FolderListing::items(root() + "/file.txt").empty());
}

TEST_F(FolderListingTest, OneItemIsReadAtItsStandardizedPath) {
    struct Row {
        const char* name;
        std::string path;
        FolderItem item;
    };
    const Row rows[] = {
        {"a file, path cleaned up", root() + "//./file.txt", {root() + "/file.txt", true, 5, false}},
        {"a folder has no size", root() + "/sub/", {root() + "/sub", true, std::nullopt, true}},
        {"a missing path does not exist", root() + "/gone", {root() + "/gone", false, std::nullopt, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FolderListing::item(row.path), row.item);
    }
}

// The first and last path differ by a trailing slash and standardize to the same one, so three
// paths give two items. They keep the order given: "/sub" comes before "/file.txt", which sorting
// would reverse.
TEST_F(FolderListingTest, ChangedPathsGiveOneItemPerPathTheFirst) {
    const std::vector<FolderItem> items =
        FolderListing::items(std::vector<std::string>{root() + "/sub", root() + "/file.txt", root() + "/sub/"});
    EXPECT_EQ(items, (std::vector<FolderItem>{{root() + "/sub", true, std::nullopt, true},
                                              {root() + "/file.txt", true, 5, false}}));
}
