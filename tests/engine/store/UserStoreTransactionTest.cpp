// Transactions: keys set together reach the file together, at the commit, or not at all.
#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "engine/store/UserStore.h"

using eng::UserStore;
using storetest::ScratchDir;

namespace {

class StoreTransaction : public ::testing::Test {
  protected:
    std::string path() const { return dir.file("store.sqlite"); }
    // What another process would read from the file right now.
    int onDisk(const char* key) const {
        return UserStore::create(path())->getIntegerForKey(key, -1);
    }
    ScratchDir dir;
    std::unique_ptr<UserStore> store = UserStore::create(path());
};

TEST_F(StoreTransaction, NothingReachesTheFileBeforeTheCommitAndEverythingAfter) {
    store->setIntegerForKey("before", 1);  // pending from before: goes with the commit
    {
        UserStore::Transaction save(*store);
        store->setIntegerForKey("plmzkT2", 1);
        store->setIntegerForKey("plmzkC1", 28000);
        EXPECT_EQ(store->getIntegerForKey("plmzkT2"), 1);  // reads see the transaction's sets
        EXPECT_EQ(onDisk("plmzkT2"), -1);
        EXPECT_TRUE(save.commit());
    }
    EXPECT_EQ(onDisk("before"), 1);
    EXPECT_EQ(onDisk("plmzkT2"), 1);
    EXPECT_EQ(onDisk("plmzkC1"), 28000);
}

TEST_F(StoreTransaction, LeftWithoutCommitItRestoresEveryKeyItTouched) {
    store->setIntegerForKey("flushed", 1);
    store->setStringForKey("deleted", "kept");
    ASSERT_TRUE(store->flush());
    store->setIntegerForKey("pending", 5);  // set, not yet flushed
    {
        UserStore::Transaction save(*store);
        store->setIntegerForKey("flushed", 2);
        store->setIntegerForKey("flushed", 3);
        store->deleteValueForKey("deleted");
        store->setIntegerForKey("pending", 6);
        store->setIntegerForKey("new", 7);
        store->setStringForKey("flushed", "other type");
    }
    EXPECT_EQ(store->getIntegerForKey("flushed"), 1);
    EXPECT_EQ(store->getStringForKey("deleted"), "kept");
    EXPECT_EQ(store->getIntegerForKey("pending"), 5);
    EXPECT_FALSE(store->hasKey("new"));
    ASSERT_TRUE(store->flush());  // the set from before the transaction is still pending
    auto other = UserStore::create(path());
    EXPECT_EQ(other->getIntegerForKey("pending"), 5);
    EXPECT_EQ(other->getIntegerForKey("flushed"), 1);
    EXPECT_FALSE(other->hasKey("new"));
}

TEST_F(StoreTransaction, NestedTransactionsJoinTheOuterOne) {
    UserStore::Transaction outer(*store);
    store->setIntegerForKey("outer", 1);
    {
        UserStore::Transaction inner(*store);
        store->setIntegerForKey("inner", 2);
        EXPECT_TRUE(inner.commit());
    }
    EXPECT_EQ(onDisk("inner"), -1);  // an inner commit does not flush
    {
        UserStore::Transaction abandoned(*store);
        store->setIntegerForKey("outer", 9);
        store->setIntegerForKey("abandoned", 3);
    }
    EXPECT_EQ(store->getIntegerForKey("outer"), 1);
    EXPECT_FALSE(store->hasKey("abandoned"));
    EXPECT_EQ(store->getIntegerForKey("inner"), 2);
    outer.rollback();  // takes the committed inner change with it
    EXPECT_FALSE(store->hasKey("inner"));
    EXPECT_FALSE(store->hasKey("outer"));
    EXPECT_FALSE(store->inTransaction());
}

TEST_F(StoreTransaction, AFlushInsideATransactionIsRefused) {
    int asserts = 0;
    auto old =
        eng::setAssertHandler([&](const char*, const char*, int, const char*) { ++asserts; });
    {
        UserStore::Transaction save(*store);
        store->setIntegerForKey("k", 1);
        EXPECT_FALSE(store->flush());
        EXPECT_EQ(onDisk("k"), -1);
        EXPECT_TRUE(save.commit());
    }
    eng::setAssertHandler(std::move(old));
    EXPECT_EQ(asserts, 1);
    EXPECT_EQ(onDisk("k"), 1);
}

}  // namespace
