// Search-path resolution order, missing files, and the writable folder.
#include "engine/assets/FileUtils.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>

#include "AssetTestSupport.h"

namespace fs = std::filesystem;

namespace {

class FileUtilsTest : public assettest::AssetTest {
  protected:
    eng::FileUtils* fu = eng::FileUtils::getInstance();
};

TEST_F(FileUtilsTest, FirstMatchingFolderWins) {
    const std::string paths = assettest::fixtureDir() + "/paths";
    fu->setResourceRoots({paths});
    struct Case {
        std::vector<std::string> searchPaths;
        const char* file;
        const char* content;  // null: not found
    } cases[] = {
        {{"a", "b"}, "both.txt", "from a\n"},
        {{"b", "a"}, "both.txt", "from b\n"},
        {{"a", "b"}, "onlyb.txt", "only b\n"},
        {{"a"}, "onlyb.txt", nullptr},
        {{"a", "b"}, "root.txt", "root\n"},  // the root itself comes last
        {{}, "a/both.txt", "from a\n"},      // a path below the root
        {{"missingfolder", "b"}, "both.txt", "from b\n"},
        {{paths + "/b", "a"}, "both.txt", "from b\n"},  // absolute folders are used as they are
        {{"a"}, "nothing.txt", nullptr},
        {{"a"}, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fu->setSearchPaths(c.searchPaths);
        std::string full = fu->fullPathForFilename(c.file);
        if (!c.content) {
            EXPECT_EQ(full, "");
            continue;
        }
        ASSERT_NE(full, "");
        EXPECT_TRUE(fs::path(full).is_absolute() || full.find(paths) == 0);
        EXPECT_EQ(fu->getStringFromFile(c.file), c.content);
        // The padded read gives the same bytes, then zeros that are not part of them.
        eng::PaddedData padded = fu->getPaddedDataFromFile(c.file, 64);
        EXPECT_EQ(padded.text(), c.content);
        ASSERT_EQ(padded.padding, 64u);
        EXPECT_EQ(std::string(padded.bytes.get() + padded.size, 64), std::string(64, '\0'));
    }
}

TEST_F(FileUtilsTest, SeveralRootsAreSearchedFolderByFolderWithinEachRoot) {
    const std::string paths = assettest::fixtureDir() + "/paths";
    fu->setResourceRoots({paths + "/a", paths + "/b"});
    fu->setSearchPaths({"."});
    EXPECT_EQ(fu->getStringFromFile("both.txt"), "from a\n");
    EXPECT_EQ(fu->getStringFromFile("onlyb.txt"), "only b\n");
}

// A root given relative to the working folder (--assets build/assets) hands out full paths
// that find the same file again, as the sheet and font readers do with their pages.
TEST_F(FileUtilsTest, ARelativeRootGivesPathsThatResolveAgain) {
    const fs::path relative = fs::relative(assettest::fixtureDir() + "/paths", fs::current_path());
    ASSERT_TRUE(relative.is_relative());
    fu->setResourceRoots({relative.string()});
    fu->setSearchPaths({"a", "b"});
    assettest::LogCapture logs;
    const std::string full = fu->fullPathForFilename("onlyb.txt");
    ASSERT_FALSE(full.empty());
    EXPECT_TRUE(fs::path(full).is_absolute()) << full;
    EXPECT_EQ(fu->fullPathForFilename(full), full);
    EXPECT_EQ(fu->getStringFromFile(full), "only b\n");
    EXPECT_TRUE(logs.lines.empty()) << logs.lines[0];
}

TEST_F(FileUtilsTest, MissingFileLogsTheNameAndTheSearchPaths) {
    fu->setSearchPaths({"common", "fonts"});
    assettest::LogCapture logs;
    EXPECT_TRUE(fu->getDataFromFile("ghost.png").empty());
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_TRUE(logs.contains("ghost.png"));
    EXPECT_TRUE(logs.contains("common, fonts"));
    eng::PaddedData padded = fu->getPaddedDataFromFile("ghost.png", 64);
    EXPECT_TRUE(padded.text().empty());
    EXPECT_EQ(padded.padding, 0u);
    EXPECT_EQ(logs.lines.size(), 2u);
}

TEST_F(FileUtilsTest, WritablePathIsCreatedUnderTheChosenFolderName) {
    fs::path base = fs::temp_directory_path() / ("hs_media_writable_" + std::to_string(::getpid()));
    fs::remove_all(base);
    const char* old = std::getenv("XDG_DATA_HOME");
    std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", base.c_str(), 1);
    fu->setWritablePath("");
    fu->setWritableFolderName("someapp");
    std::string w = fu->getWritablePath();
    EXPECT_EQ(w, (base / "someapp").string() + "/");
    EXPECT_TRUE(fs::is_directory(w));
    EXPECT_TRUE(fu->writeDataToFile({1, 2, 3}, w + "x.bin"));
    EXPECT_EQ(fs::file_size(w + "x.bin"), 3u);
    fu->setWritablePath((base / "chosen").string());  // an explicit folder wins over the name
    fu->setWritableFolderName("other");
    EXPECT_EQ(fu->getWritablePath(), (base / "chosen").string() + "/");
    fu->setWritablePath("");
    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    fs::remove_all(base);
}

}  // namespace
