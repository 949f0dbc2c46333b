#include "game/ui/HitTest.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace eng;

namespace ui {

Rect localBox(const Node* node) {
    if (auto* skeleton = dynamic_cast<const SkeletonAnimation*>(node))
        return skeleton->getSkeletonBounds();
    return Rect(Vec2::ZERO, node->getContentSize());
}

Rect worldBox(const Node* node) {
    return node->getNodeToWorldTransform().apply(localBox(node));
}

bool isShown(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return node != nullptr;
}

bool hits(const Node* node, const Vec2& worldPoint) {
    return isShown(node) && insideBox(node, worldPoint);
}

bool insideBox(const Node* node, const Vec2& worldPoint) {
    if (!node) return false;
    AffineTransform toWorld = node->getNodeToWorldTransform();
    float det = toWorld.a * toWorld.d - toWorld.b * toWorld.c;
    if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return false;
    return localBox(node).containsPoint(toWorld.inverse().apply(worldPoint));
}

}  // namespace ui
