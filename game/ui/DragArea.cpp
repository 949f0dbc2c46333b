#include "game/ui/DragArea.h"

#include <memory>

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

DragPoint pointOf(const Touch* t) {
    return {t->getStartLocation(), t->getPreviousLocation(), t->getLocation()};
}
}  // namespace

EventListenerTouchOneByOne* attachDragArea(Node* area, DragHandlers handlers) {
    if (!ENG_CHECK(area, "a drag area needs a node")) return nullptr;
    // The finger being followed; shared by the four closures.
    auto finger = std::make_shared<int>(kNoFinger);
    auto h = std::make_shared<DragHandlers>(std::move(handlers));
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [area, finger, h](Touch* t, Event*) {
        if (*finger != kNoFinger || !insideBox(area, t->getLocation())) return false;
        if (h->down && !h->down(pointOf(t))) return false;
        *finger = t->getId();
        return true;
    };
    listener->onTouchMoved = [finger, h](Touch* t, Event*) {
        if (t->getId() == *finger && h->moved) h->moved(pointOf(t));
    };
    auto lift = [finger, h](Touch* t, Event*) {
        if (t->getId() != *finger) return;
        *finger = kNoFinger;
        if (h->up) h->up(pointOf(t));
    };
    listener->onTouchEnded = lift;
    listener->onTouchCancelled = lift;
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          area);
    return listener;
}

}  // namespace ui
