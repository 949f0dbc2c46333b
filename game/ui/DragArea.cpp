#include "game/ui/DragArea.h"

#include <memory>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Touch.h"
#include "game/ui/HitTest.h"

using namespace eng;

namespace ui {

namespace {
constexpr int kNoFinger = -1;
constexpr const char* kDragAreaKind = "dragArea";

DragPoint pointOf(const Touch* t) {
    return {t->getStartLocation(), t->getPreviousLocation(), t->getLocation()};
}
}  // namespace

EventListenerTouchOneByOne* attachDragArea(Node* area, DragHandlers handlers) {
    if (!ENG_CHECK(area, "a drag area needs a node")) return nullptr;
    // The finger being followed and where it was last seen; shared by the four closures.
    struct Held {
        int finger = kNoFinger;
        DragPoint last;
    };
    auto held = std::make_shared<Held>();
    auto h = std::make_shared<DragHandlers>(std::move(handlers));
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->setKind(kDragAreaKind);
    listener->onTouchBegan = [area, held, h](Touch* t, Event*) {
        if (!insideBox(area, t->getLocation())) return false;
        if (held->finger != kNoFinger) {
            if (t->getId() != held->finger) return false;  // a second finger
            // The same finger down again: its lift came while the area could not hear it (the
            // scene was paused), so that gesture ends here, where it was last seen.
            held->finger = kNoFinger;
            if (h->up) h->up(held->last);
        }
        if (h->down && !h->down(pointOf(t))) return false;
        held->finger = t->getId();
        held->last = pointOf(t);
        return true;
    };
    listener->onTouchMoved = [held, h](Touch* t, Event*) {
        if (t->getId() != held->finger) return;
        held->last = pointOf(t);
        if (h->moved) h->moved(held->last);
    };
    auto lift = [held, h](Touch* t, Event*) {
        if (t->getId() != held->finger) return;
        held->finger = kNoFinger;
        if (h->up) h->up(pointOf(t));
    };
    listener->onTouchEnded = lift;
    listener->onTouchCancelled = lift;
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          area);
    return listener;
}

std::vector<Node*> dragAreasUnder(const Node* root) {
    std::vector<Node*> areas;
    Director::getInstance()->getEventDispatcher()->forEachNodeListener(
        [&](const EventListener& l, Node* node) {
            if (std::string_view(l.getKind()) != kDragAreaKind || !node->isRunning()) return;
            for (const Node* n = node; n; n = n->getParent())
                if (n == root) {
                    areas.push_back(node);
                    return;
                }
        });
    return areas;
}

}  // namespace ui
