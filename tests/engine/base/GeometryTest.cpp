#include <gtest/gtest.h>

#include "engine/base/Geometry.h"

using namespace eng;

TEST(Rect, ContainsAndIntersectIncludeEdges) {
    Rect r(0, 0, 10, 20);
    EXPECT_TRUE(r.containsPoint({0, 0}));
    EXPECT_TRUE(r.containsPoint({10, 20}));
    EXPECT_FALSE(r.containsPoint({10.01f, 5}));
    EXPECT_TRUE(r.intersectsRect(Rect(10, 20, 5, 5)));  // touching corners
    EXPECT_FALSE(r.intersectsRect(Rect(10.5f, 0, 5, 5)));
    EXPECT_TRUE(r.intersectsRect(Rect(-5, -5, 100, 100)));  // containment
}

TEST(Rect, UnionCoversBoth) {
    Rect u = Rect(0, 0, 1, 1).unionWithRect(Rect(-2, 3, 1, 1));
    EXPECT_EQ(u, Rect(-2, 0, 3, 4));
}

TEST(AffineTransform, ConcatAppliesRightOperandFirst) {
    AffineTransform scale{2, 0, 0, 2, 0, 0};
    AffineTransform move{1, 0, 0, 1, 5, 0};
    Vec2 p = move.concat(scale).apply(Vec2(1, 1));  // scale, then move
    EXPECT_TRUE(p.equals({7, 2}));
    Vec2 q = scale.concat(move).apply(Vec2(1, 1));  // move, then scale
    EXPECT_TRUE(q.equals({12, 2}));
}

TEST(AffineTransform, InverseUndoesAndSingularIsNeutral) {
    AffineTransform t{0.5f, 0.3f, -0.2f, 1.5f, 10, -4};
    Vec2 p(3, 7);
    EXPECT_TRUE(t.inverse().apply(t.apply(p)).equals(p));
    AffineTransform collapsed{0, 0, 0, 0, 1, 1};
    EXPECT_TRUE(collapsed.inverse().isIdentity());
}

TEST(AffineTransform, RectBoundsOfRotatedRect) {
    // 90 degrees: (x, y) -> (-y, x)
    AffineTransform rot{0, 1, -1, 0, 0, 0};
    Rect r = rot.apply(Rect(0, 0, 4, 2));
    EXPECT_NEAR(r.getMinX(), -2, 1e-5);
    EXPECT_NEAR(r.getMaxX(), 0, 1e-5);
    EXPECT_NEAR(r.getMinY(), 0, 1e-5);
    EXPECT_NEAR(r.getMaxY(), 4, 1e-5);
}
