#include <gtest/gtest.h>

#include <set>

#include "engine/base/Random.h"

using namespace eng;

TEST(Random, SameSeedSameDraws) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.nextInt(0, 1000);
        EXPECT_EQ(x, b.nextInt(0, 1000));
        differs |= x != c.nextInt(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(Random, IntRangeIsInclusiveAndCoversEveryValue) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.nextInt(1, 6);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(r.nextInt(5, 5), 5);
    int swapped = r.nextInt(10, 3);
    EXPECT_GE(swapped, 3);
    EXPECT_LE(swapped, 10);
    int extreme = r.nextInt(INT32_MIN, INT32_MAX);  // whole range must not overflow
    (void)extreme;
}

TEST(Random, RealsStayInHalfOpenRange) {
    Random r(9);
    double lo = 1, hi = 0;
    for (int i = 0; i < 5000; ++i) {
        double v = r.nextReal(3.0, 10.0);
        ASSERT_GE(v, 3.0);
        ASSERT_LT(v, 10.0);
        lo = std::min(lo, (v - 3) / 7);
        hi = std::max(hi, (v - 3) / 7);
    }
    EXPECT_LT(lo, 0.01);
    EXPECT_GT(hi, 0.99);
}
