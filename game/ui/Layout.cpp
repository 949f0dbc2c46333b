#include "game/ui/Layout.h"

#include "engine/scene/Node.h"

using namespace eng;

namespace ui {

void fitWithin(Node* node, float height, float maxWidth) {
    node->scaleToHeight(height);
    if (maxWidth > 0 && node->getBoundingBox().size.width > maxWidth) node->scaleToWidth(maxWidth);
}

Rect boxAround(std::initializer_list<const Node*> nodes) {
    Rect box;
    bool first = true;
    for (const Node* n : nodes) {
        Rect b = n->getBoundingBox();
        box = first ? b : box.unionWithRect(b);
        first = false;
    }
    return box;
}

void placeAt(Node* node, const Size& area, float fx, float fy) {
    node->setPosition(area.width * fx, area.height * fy);
}

void placeInParent(Node* child, float fx, float fy) {
    if (Node* parent = child->getParent()) placeAt(child, parent->getContentSize(), fx, fy);
}

}  // namespace ui
