// Typed values, buffering until flush, and persistence across reopening.
#include "engine/store/UserStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "StoreTestSupport.h"

using eng::UserStore;
using storetest::LogCapture;
using storetest::rawQuery;
using storetest::ScratchDir;

namespace {

class UserStoreTest : public ::testing::Test {
  protected:
    std::unique_ptr<UserStore> open() { return UserStore::create(dir.file("store.sqlite")); }
    ScratchDir dir;
};

TEST_F(UserStoreTest, FreshStoreReadsDefaults) {
    auto store = open();
    EXPECT_TRUE(store->isPersistent());
    EXPECT_TRUE(store->getBoolForKey("plmzkO2", true));
    EXPECT_FALSE(store->getBoolForKey("plmzkO1"));
    EXPECT_EQ(store->getIntegerForKey("plmzkC1"), 0);
    EXPECT_EQ(store->getIntegerForKey("plmzkT3", 180), 180);
    EXPECT_FLOAT_EQ(store->getFloatForKey("RocketScale", 0.15f), 0.15f);
    EXPECT_DOUBLE_EQ(store->getDoubleForKey("d", 2.5), 2.5);
    EXPECT_EQ(store->getStringForKey("plmzkT1", "n"), "n");
    EXPECT_EQ(store->getStringForKey("plmzkT1"), "");
    EXPECT_FALSE(store->hasKey("plmzkC1"));
}

TEST_F(UserStoreTest, ValuesSurviveReopenExactly) {
    const std::string longText(100000, 'x');
    const std::string withNul("a\0b", 3);
    {
        auto store = open();
        store->setBoolForKey("b", true);
        store->setIntegerForKey("imin", std::numeric_limits<int>::min());
        store->setIntegerForKey("imax", std::numeric_limits<int>::max());
        store->setFloatForKey("f", 0.15f);
        store->setFloatForKey("fnan", std::numeric_limits<float>::quiet_NaN());
        store->setFloatForKey("finf", -std::numeric_limits<float>::infinity());
        store->setDoubleForKey("dneg0", -0.0);
        store->setDoubleForKey("d", 0.1);
        store->setStringForKey("empty", "");
        store->setStringForKey("cjk", "\xe4\xb8\x96\xe7\x95\x8c \xf0\x9f\x9a\x80");
        store->setStringForKey("nul", withNul);
        store->setStringForKey("long", longText);
        store->setIntegerForKey("\xe9\x8d\xb5", 7);  // non-ASCII key
        ASSERT_TRUE(store->flush());
    }
    auto store = open();
    EXPECT_TRUE(store->getBoolForKey("b"));
    EXPECT_EQ(store->getIntegerForKey("imin"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->getIntegerForKey("imax"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->getFloatForKey("f"), 0.15f);
    EXPECT_TRUE(std::isnan(store->getFloatForKey("fnan", 1.0f)));
    EXPECT_EQ(store->getFloatForKey("finf"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::signbit(store->getDoubleForKey("dneg0", 1.0)));
    EXPECT_EQ(store->getDoubleForKey("d"), 0.1);
    EXPECT_TRUE(store->hasKey("empty"));
    EXPECT_EQ(store->getStringForKey("empty", "default"), "");
    EXPECT_EQ(store->getStringForKey("cjk"), "\xe4\xb8\x96\xe7\x95\x8c \xf0\x9f\x9a\x80");
    EXPECT_EQ(store->getStringForKey("nul"), withNul);
    EXPECT_EQ(store->getStringForKey("long"), longText);
    EXPECT_EQ(store->getIntegerForKey("\xe9\x8d\xb5"), 7);
}

// Each key is written with one type and read with every other type: all must read the default.
void expectOnlyOwnTypeReads(const UserStore& s) {
    for (const char* key : {"int", "float", "double", "string"})
        EXPECT_FALSE(s.getBoolForKey(key, false)) << key;
    for (const char* key : {"bool", "float", "double", "string"})
        EXPECT_EQ(s.getIntegerForKey(key, -5), -5) << key;
    for (const char* key : {"bool", "int", "double", "string"})
        EXPECT_EQ(s.getFloatForKey(key, -5.0f), -5.0f) << key;
    for (const char* key : {"bool", "int", "float", "string"})
        EXPECT_EQ(s.getDoubleForKey(key, -5.0), -5.0) << key;
    for (const char* key : {"bool", "int", "float", "double"})
        EXPECT_EQ(s.getStringForKey(key, "d"), "d") << key;
    EXPECT_TRUE(s.getBoolForKey("bool"));
    EXPECT_EQ(s.getIntegerForKey("int"), 1);
    EXPECT_EQ(s.getFloatForKey("float"), 1.0f);
    EXPECT_EQ(s.getDoubleForKey("double"), 1.0);
    EXPECT_EQ(s.getStringForKey("string"), "1");
}

TEST_F(UserStoreTest, ReadingWithAnotherTypeGivesTheDefault) {
    {
        auto store = open();
        store->setBoolForKey("bool", true);
        store->setIntegerForKey("int", 1);
        store->setFloatForKey("float", 1.0f);
        store->setDoubleForKey("double", 1.0);
        store->setStringForKey("string", "1");
        SCOPED_TRACE("in memory");
        expectOnlyOwnTypeReads(*store);
    }
    SCOPED_TRACE("after reopen");
    expectOnlyOwnTypeReads(*open());
}

TEST_F(UserStoreTest, RewritingWithAnotherTypeReplacesTheType) {
    {
        auto store = open();
        store->setIntegerForKey("k", 5);
        ASSERT_TRUE(store->flush());
        store->setStringForKey("k", "five");
        ASSERT_TRUE(store->flush());
    }
    auto store = open();
    EXPECT_EQ(store->getIntegerForKey("k", -1), -1);
    EXPECT_EQ(store->getStringForKey("k"), "five");
}

// A second connection sees only what has been flushed.
TEST_F(UserStoreTest, SetsReachTheFileOnlyOnFlush) {
    auto store = open();
    const std::string path = dir.file("store.sqlite");
    store->setIntegerForKey("plmzkC1", 4000);
    store->setIntegerForKey("plmzkC2", 8000);
    EXPECT_EQ(store->getIntegerForKey("plmzkC1"), 4000);
    EXPECT_EQ(UserStore::create(path)->getIntegerForKey("plmzkC1", -1), -1);
    ASSERT_TRUE(store->flush());
    auto other = UserStore::create(path);
    EXPECT_EQ(other->getIntegerForKey("plmzkC1"), 4000);
    EXPECT_EQ(other->getIntegerForKey("plmzkC2"), 8000);
    EXPECT_EQ(rawQuery(path, "SELECT count(*) FROM store_values"), "2");
}

TEST_F(UserStoreTest, DeletedKeysStayDeleted) {
    {
        auto store = open();
        store->setIntegerForKey("gone", 1);
        store->setIntegerForKey("kept", 2);
        ASSERT_TRUE(store->flush());
        store->deleteValueForKey("gone");
        store->setIntegerForKey("never-flushed", 3);
        store->deleteValueForKey("never-flushed");
        store->deleteValueForKey("never-existed");
        EXPECT_FALSE(store->hasKey("gone"));
        EXPECT_EQ(store->getIntegerForKey("gone", -1), -1);
        ASSERT_TRUE(store->flush());
    }
    auto store = open();
    EXPECT_FALSE(store->hasKey("gone"));
    EXPECT_FALSE(store->hasKey("never-flushed"));
    EXPECT_EQ(store->getIntegerForKey("kept"), 2);
}

TEST_F(UserStoreTest, ClosingFlushesPendingSets) {
    open()->setIntegerForKey("plmzkG4", 3);
    EXPECT_EQ(open()->getIntegerForKey("plmzkG4"), 3);
}

// The file is left whole after close: the write-ahead log is folded back into it.
TEST_F(UserStoreTest, ClosedStoreIsOneCompleteFile) {
    {
        auto store = open();
        store->setStringForKey("plmzkT1", "12.5");
        ASSERT_TRUE(store->flush());
    }
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"store.sqlite"});
    EXPECT_EQ(rawQuery(dir.file("store.sqlite"), "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(rawQuery(dir.file("store.sqlite"), "PRAGMA journal_mode"), "wal");
}

TEST_F(UserStoreTest, FlushWithoutChangesSucceeds) {
    auto store = open();
    EXPECT_TRUE(store->flush());
    store->setBoolForKey("x", true);
    EXPECT_TRUE(store->flush());
    EXPECT_TRUE(store->flush());
    EXPECT_TRUE(open()->getBoolForKey("x"));
}

// Values of a type code we do not know (a newer or hand-edited store) read as defaults, with one
// log line for the whole file, and leave the other values alone.
TEST_F(UserStoreTest, UnknownRowsReadAsDefaults) {
    const std::string path = dir.file("store.sqlite");
    {
        auto store = open();
        store->setIntegerForKey("good", 9);
        ASSERT_TRUE(store->flush());
    }
    ASSERT_EQ(rawQuery(path,
                       "INSERT INTO store_values VALUES('typeless', 99, 1);"
                       "INSERT INTO store_values VALUES('bool-text', 1, 'yes');"
                       "INSERT INTO store_values VALUES('int-real', 2, 1.5);"),
              "");
    LogCapture logs;
    auto store = open();
    EXPECT_EQ(store->getIntegerForKey("good"), 9);
    EXPECT_EQ(store->getIntegerForKey("typeless", -1), -1);
    EXPECT_TRUE(store->getBoolForKey("bool-text", true));
    EXPECT_EQ(store->getIntegerForKey("int-real", -1), -1);
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find(path), std::string::npos) << logs.lines[0];
    EXPECT_TRUE(store->movedAsidePath().empty());
}

TEST(UserStorePaths, DefaultPathJoinsTheWritableDirectory) {
    struct Case {
        const char* dir;
        const char* expected;
    } cases[] = {
        {"/data/app/files", "/data/app/files/UserStore.sqlite"},
        {"/data/app/files/", "/data/app/files/UserStore.sqlite"},
        {"", "UserStore.sqlite"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UserStore::defaultPath(c.dir), c.expected) << c.dir;
}

TEST(UserStoreMemoryOnly, UnreachablePathKeepsValuesInMemory) {
    ScratchDir dir;
    const std::string path = dir.file("missing-dir/store.sqlite");
    LogCapture logs;
    auto store = UserStore::create(path);
    EXPECT_FALSE(store->isPersistent());
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find(path), std::string::npos) << logs.lines[0];
    store->setIntegerForKey("k", 4);
    EXPECT_EQ(store->getIntegerForKey("k"), 4);
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(dir.entries(), std::vector<std::string>{});
}

TEST(UserStoreShared, OpenSharedInstallsTheGameStore) {
    ScratchDir dir;
    const std::string path = UserStore::defaultPath(dir.path());
    UserStore* store = UserStore::openShared(path);
    EXPECT_EQ(UserStore::getInstance(), store);
    EXPECT_EQ(store->path(), path);
    store->setIntegerForKey("plmzkPP1", 2);
    UserStore::destroyInstance();  // flushes
    EXPECT_EQ(UserStore::create(path)->getIntegerForKey("plmzkPP1"), 2);
}

TEST(UserStoreShared, UsingTheStoreBeforeOpeningItAssertsAndStillWorks) {
    UserStore::destroyInstance();
    int asserts = 0;
    auto old =
        eng::setAssertHandler([&](const char*, const char*, int, const char*) { ++asserts; });
    UserStore* store = UserStore::getInstance();
    eng::setAssertHandler(std::move(old));
    EXPECT_EQ(asserts, 1);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->isPersistent());
    store->setBoolForKey("b", true);
    EXPECT_TRUE(store->getBoolForKey("b"));
    UserStore::destroyInstance();
}

}  // namespace
