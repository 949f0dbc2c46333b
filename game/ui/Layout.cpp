#include "game/ui/Layout.h"

#include "engine/scene/Node.h"

using namespace eng;

namespace ui {

void fitWithin(Node* node, float height, float maxWidth) {
    node->scaleToHeight(height);
    if (maxWidth > 0 && node->getBoundingBox().size.width > maxWidth) node->scaleToWidth(maxWidth);
}

void placeAt(Node* node, const Size& area, float fx, float fy) {
    node->setPosition(area.width * fx, area.height * fy);
}

void placeInParent(Node* child, float fx, float fy) {
    if (Node* parent = child->getParent()) placeAt(child, parent->getContentSize(), fx, fy);
}

}  // namespace ui
