// Files that are not a usable store are moved aside, kept byte for byte, and the store starts
// from defaults with one log line naming the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>

#include "StoreTestSupport.h"
#include "engine/store/UserStore.h"

using eng::UserStore;
using storetest::LogCapture;
using storetest::rawQuery;
using storetest::readFile;
using storetest::ScratchDir;
using storetest::writeFile;

namespace {

std::string randomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes)
        c = static_cast<char>(rng());
    return bytes;
}

void writeGoodStore(const std::string& path, int keys) {
    auto store = UserStore::create(path);
    for (int i = 0; i < keys; ++i)
        store->setStringForKey("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    ASSERT_TRUE(store->flush());
}

// Overwrites bytes of a closed store file from offset on.
void scribble(const std::string& path, size_t offset, size_t count) {
    std::string bytes = readFile(path);
    ASSERT_GT(bytes.size(), offset + count);
    bytes.replace(offset, count, randomBytes(count, 7));
    writeFile(path, bytes);
}

struct BadFile {
    const char* name;
    std::function<void(const std::string& path)> make;
};

class UnreadableFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(UnreadableFile, IsMovedAsideAndTheStoreStartsFresh) {
    ScratchDir dir;
    const std::string path = dir.file("store.sqlite");
    GetParam().make(path);
    const std::string original = readFile(path);

    LogCapture logs;
    auto store = UserStore::create(path);
    EXPECT_TRUE(store->isPersistent());
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find(path), std::string::npos) << logs.lines[0];

    // The old file is kept untouched under a new name beside the store.
    const std::string aside = store->movedAsidePath();
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(aside.rfind(path + ".damaged-", 0), 0u) << aside;
    EXPECT_NE(logs.lines[0].find(aside), std::string::npos) << logs.lines[0];
    EXPECT_EQ(readFile(aside), original);

    EXPECT_EQ(store->getIntegerForKey("key1", -1), -1);
    EXPECT_EQ(store->getStringForKey("key1", "d"), "d");
    store->setIntegerForKey("plmzkC1", 12);
    ASSERT_TRUE(store->flush());
    store.reset();
    EXPECT_EQ(rawQuery(path, "PRAGMA integrity_check"), "ok");
    logs.lines.clear();
    EXPECT_EQ(UserStore::create(path)->getIntegerForKey("plmzkC1"), 12);
    EXPECT_TRUE(logs.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFile,
    ::testing::Values(
        BadFile{"Garbage", [](const std::string& p) { writeFile(p, randomBytes(5000, 1)); }},
        BadFile{"ShortText", [](const std::string& p) { writeFile(p, "hello\n"); }},
        BadFile{"ForeignDatabase",
                [](const std::string& p) {
                    ASSERT_EQ(rawQuery(p,
                                       "CREATE TABLE people(name TEXT);"
                                       "INSERT INTO people VALUES('x');"),
                              "");
                }},
        BadFile{"ForeignDatabaseWithSameTableName",
                [](const std::string& p) {
                    ASSERT_EQ(rawQuery(p, "CREATE TABLE store_values(key, type, value);"), "");
                }},
        BadFile{"UnknownSchemaVersion",
                [](const std::string& p) {
                    writeGoodStore(p, 3);
                    ASSERT_EQ(rawQuery(p, "PRAGMA user_version=7"), "");
                }},
        BadFile{"TruncatedStore",
                [](const std::string& p) {
                    writeGoodStore(p, 200);
                    std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
                }},
        BadFile{"DamagedPages",
                [](const std::string& p) {
                    writeGoodStore(p, 200);
                    scribble(p, 4096 + 8, 3000);  // inside the second page
                }},
        BadFile{"DamagedHeader",
                [](const std::string& p) {
                    writeGoodStore(p, 3);
                    scribble(p, 0, 16);
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoreRecovery, ZeroLengthFileIsAFreshStore) {
    ScratchDir dir;
    const std::string path = dir.file("store.sqlite");
    writeFile(path, "");
    LogCapture logs;
    auto store = UserStore::create(path);
    EXPECT_TRUE(store->movedAsidePath().empty());
    EXPECT_TRUE(logs.lines.empty());
    store->setBoolForKey("b", true);
    EXPECT_TRUE(store->flush());
}

// Two damaged files in the same second must both be kept.
TEST(StoreRecovery, RepeatedDamageKeepsEveryFile) {
    ScratchDir dir;
    const std::string path = dir.file("store.sqlite");
    std::vector<std::string> asides;
    for (unsigned i = 0; i < 3; ++i) {
        writeFile(path, randomBytes(3000, i + 10));
        LogCapture logs;
        asides.push_back(UserStore::create(path)->movedAsidePath());
        EXPECT_EQ(readFile(asides.back()), randomBytes(3000, i + 10));
    }
    std::sort(asides.begin(), asides.end());
    EXPECT_EQ(std::unique(asides.begin(), asides.end()), asides.end());
    EXPECT_EQ(dir.entries().size(), 4u);
}

// A log left beside a damaged file goes with it instead of being replayed into the new store.
TEST(StoreRecovery, SideFilesMoveWithTheDamagedFile) {
    ScratchDir dir;
    const std::string path = dir.file("store.sqlite");
    writeFile(path, randomBytes(3000, 3));
    writeFile(path + "-wal", randomBytes(1000, 4));
    LogCapture logs;
    auto store = UserStore::create(path);
    ASSERT_FALSE(store->movedAsidePath().empty());
    EXPECT_EQ(readFile(store->movedAsidePath() + "-wal"), randomBytes(1000, 4));
    EXPECT_EQ(logs.lines.size(), 1u);
}

}  // namespace
