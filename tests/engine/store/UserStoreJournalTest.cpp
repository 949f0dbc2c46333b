// The journal beside the store: a damaged -wal, or a -wal beside an empty or missing database,
// is copied aside with the database before SQLite can drop it, with a log line saying why, and
// whatever can be read back is kept.
#include <gtest/gtest.h>

#include <filesystem>

#include "StoreTestSupport.h"
#include "engine/store/UserStore.h"

using eng::UserStore;
using storetest::LogCapture;
using storetest::rawQuery;
using storetest::readFile;
using storetest::ScratchDir;
using storetest::writeFile;

namespace {

constexpr size_t kLogHeader = 32;
constexpr size_t kFrameHeader = 24;
constexpr size_t kPage = 4096;

void writeState(UserStore& s, int n) {
    s.setIntegerForKey("state", n);
    s.setIntegerForKey("plmzkC1", n * 7);
    s.setIntegerForKey("plmzkC2", n * 21);
    s.setStringForKey("text", std::string(static_cast<size_t>(n) * 10, 'a' + n % 26));
}

void expectState(const UserStore& s, int n) {
    EXPECT_EQ(s.getIntegerForKey("state", -1), n);
    EXPECT_EQ(s.getIntegerForKey("plmzkC1", -1), n * 7);
    EXPECT_EQ(s.getIntegerForKey("plmzkC2", -1), n * 21);
    EXPECT_EQ(s.getStringForKey("text"), std::string(static_cast<size_t>(n) * 10, 'a' + n % 26));
}

// What a process killed after flushing leaves on disk: the database and its log as they are
// while the store is open (the log is folded back only on close).
struct CrashImage {
    std::string path;
    std::string mainBytes, logBytes;
};

// States 1..closedAt are flushed and the store closed (folded into the database), then states
// closedAt+1..last are flushed into the log of a store that never closes.
CrashImage makeCrashImage(const ScratchDir& dir, int closedAt, int last) {
    const std::string live = dir.file("live.sqlite");
    if (closedAt > 0) {
        auto store = UserStore::create(live);
        for (int n = 1; n <= closedAt; ++n) {
            writeState(*store, n);
            EXPECT_TRUE(store->flush());
        }
    }
    CrashImage image{dir.file("store.sqlite"), {}, {}};
    auto store = UserStore::create(live);
    // A new file also gets a table of another user (the desktop's games service keeps its
    // tables in the store's file); a reopened one changes only the store's own table.
    if (closedAt == 0) {
        EXPECT_EQ(rawQuery(live,
                           "CREATE TABLE games_service(name TEXT);"
                           "INSERT INTO games_service VALUES('ranks');"),
                  "");
    }
    for (int n = closedAt + 1; n <= last; ++n) {
        writeState(*store, n);
        EXPECT_TRUE(store->flush());
    }
    image.mainBytes = readFile(live);
    image.logBytes = readFile(live + "-wal");
    EXPECT_GT(image.logBytes.size(), kLogHeader);
    writeFile(image.path, image.mainBytes);
    writeFile(image.path + "-wal", image.logBytes);
    return image;
}

// The store copied the files aside byte for byte and said so, naming the copies.
void expectCopiedAside(const UserStore& store, const LogCapture& logs, const std::string& main,
                       const std::string& log, const char* reason) {
    const std::string aside = store.movedAsidePath();
    ASSERT_FALSE(aside.empty());
    ASSERT_FALSE(logs.lines.empty());
    EXPECT_NE(logs.lines[0].find(reason), std::string::npos) << logs.lines[0];
    EXPECT_NE(logs.lines[0].find(aside + "-wal"), std::string::npos) << logs.lines[0];
    EXPECT_EQ(readFile(aside + "-wal"), log);
    if (!main.empty() || std::filesystem::exists(aside)) {
        EXPECT_EQ(readFile(aside), main);
    }
}

TEST(StoreJournal, ADamagedLogHeaderIsCopiedAsideAndTheDatabaseStillOpens) {
    ScratchDir dir;
    CrashImage image = makeCrashImage(dir, 2, 4);
    std::string log = image.logBytes;
    log[1] ^= 0x55;  // the magic number
    writeFile(image.path + "-wal", log);

    LogCapture logs;
    auto store = UserStore::create(image.path);
    expectCopiedAside(*store, logs, image.mainBytes, log, "-wal is damaged");
    EXPECT_EQ(logs.lines.size(), 1u);
    expectState(*store, 2);  // what the database itself held
    EXPECT_TRUE(store->isPersistent());
}

TEST(StoreJournal, AFrameDamagedInTheMiddleKeepsTheCommitsBeforeIt) {
    ScratchDir dir;
    CrashImage image = makeCrashImage(dir, 0, 6);
    std::string log = image.logBytes;
    // Each state's commit writes one table page; the first commits also wrote the schema.
    const size_t frame = kFrameHeader + kPage;
    const size_t frames = (log.size() - kLogHeader) / frame;
    ASSERT_GE(frames, 5u);
    // Inside the page of the last frame but one: the last commit follows the damage.
    log[kLogHeader + (frames - 2) * frame + kFrameHeader + 100] ^= 0x01;
    writeFile(image.path + "-wal", log);

    LogCapture logs;
    auto store = UserStore::create(image.path);
    expectCopiedAside(*store, logs, image.mainBytes, log, "-wal is damaged");
    int state = store->getIntegerForKey("state", -1);
    EXPECT_GE(state, 1);
    EXPECT_LT(state, 6);
    expectState(*store, state);
}

// A log beside an empty or missing database: SQLite would delete the log and start empty.
struct EmptyMainCase {
    const char* name;
    int closedAt;     // states folded into the database before the last ones went to the log
    bool deleteMain;  // the database file is gone rather than empty
};

class EmptyDatabaseBesideLog : public ::testing::TestWithParam<EmptyMainCase> {};

TEST_P(EmptyDatabaseBesideLog, RecoversTheLoggedValues) {
    const EmptyMainCase& c = GetParam();
    ScratchDir dir;
    CrashImage image = makeCrashImage(dir, c.closedAt, c.closedAt + 3);
    if (c.deleteMain)
        std::filesystem::remove(image.path);
    else
        writeFile(image.path, "");

    LogCapture logs;
    {
        auto store = UserStore::create(image.path);
        expectCopiedAside(*store, logs, "", image.logBytes, "empty beside a log");
        ASSERT_EQ(logs.lines.size(), 2u);
        // A log with every page gives the file back whole; one without the schema page gives
        // its values back into a fresh store.
        const char* recovery =
            c.closedAt == 0 ? "recovered the whole database" : "values from its log";
        EXPECT_NE(logs.lines[1].find(recovery), std::string::npos) << logs.lines[1];
        expectState(*store, c.closedAt + 3);
        store->setIntegerForKey("after", 1);
        ASSERT_TRUE(store->flush());
    }
    EXPECT_EQ(rawQuery(image.path, "PRAGMA integrity_check"), "ok");
    logs.lines.clear();
    auto reopened = UserStore::create(image.path);
    EXPECT_TRUE(logs.lines.empty()) << logs.lines[0];
    expectState(*reopened, c.closedAt + 3);
    EXPECT_EQ(reopened->getIntegerForKey("after"), 1);
    // A log that held every page gives back the whole file, other programs' tables included.
    if (c.closedAt == 0) {
        EXPECT_EQ(rawQuery(image.path, "SELECT name FROM games_service"), "ranks");
    }
}

INSTANTIATE_TEST_SUITE_P(Logs, EmptyDatabaseBesideLog,
                         ::testing::Values(EmptyMainCase{"LogOfANewStore", 0, false},
                                           EmptyMainCase{"LogWithoutTheSchemaPage", 2, false},
                                           EmptyMainCase{"MissingDatabase", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A log with an uncommitted, torn last frame is what a kill leaves: no copy, no message.
TEST(StoreJournal, ATornLastFrameIsNormal) {
    ScratchDir dir;
    CrashImage image = makeCrashImage(dir, 1, 3);
    std::string log = image.logBytes;
    log.resize(log.size() - 1000);  // the last frame cut short
    writeFile(image.path + "-wal", log);
    LogCapture logs;
    auto store = UserStore::create(image.path);
    EXPECT_TRUE(logs.lines.empty()) << logs.lines[0];
    EXPECT_TRUE(store->movedAsidePath().empty());
    expectState(*store, 2);
}

}  // namespace
