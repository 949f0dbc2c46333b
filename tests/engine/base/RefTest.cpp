#include <gtest/gtest.h>

#include "engine/base/Ref.h"

using namespace eng;

namespace {
struct Counted : Ref {
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    bool init(bool ok = true) { return ok; }
};
}  // namespace

TEST(Ref, UnretainedObjectsDieWhenThePoolDrains) {
    Counted* kept = createAutoreleased<Counted>();
    createAutoreleased<Counted>();
    kept->retain();
    EXPECT_EQ(Counted::alive, 2);
    AutoreleasePool::shared().drain();
    EXPECT_EQ(Counted::alive, 1);
    kept->release();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Ref, FailedInitYieldsNullAndNoObject) {
    EXPECT_EQ(createAutoreleased<Counted>(false), nullptr);
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Ref, RefPtrOwnsWhileHeld) {
    RefPtr<Counted> p(createAutoreleased<Counted>());
    AutoreleasePool::shared().drain();
    EXPECT_EQ(Counted::alive, 1);
    RefPtr<Counted> q = p;
    p.reset();
    EXPECT_EQ(Counted::alive, 1);
    q = nullptr;
    EXPECT_EQ(Counted::alive, 0);
}
