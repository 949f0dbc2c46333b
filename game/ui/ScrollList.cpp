#include "game/ui/ScrollList.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/Touch.h"

using namespace eng;

namespace ui {

namespace {
constexpr int kNoTouch = -1;
}

ScrollList* ScrollList::create(Node* parent, float top, float bottom, int z) {
    auto* list = createAutoreleased<ScrollList>();
    if (!list) return nullptr;
    list->_top = top;
    list->_bottom = std::min(bottom, top);
    if (ENG_CHECK(parent, "a scroll list needs a parent")) parent->addChild(list, z);
    return list;
}

bool ScrollList::init() {
    _content = Node::create();
    addChild(_content);
    // One finger drags at a time; the list claims its touches without swallowing them.
    auto dragging = std::make_shared<int>(kNoTouch);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this, dragging](Touch* t, Event*) {
        if (*dragging != kNoTouch) return false;
        *dragging = t->getId();
        _dragStart = t->getLocation();
        _dragStartScroll = scroll();
        return true;
    };
    listener->onTouchMoved = [this, dragging](Touch* t, Event*) {
        if (t->getId() != *dragging) return;
        scrollTo(_dragStartScroll + (t->getLocation().y - _dragStart.y));
    };
    auto release = [dragging](Touch* t, Event*) {
        if (t->getId() == *dragging) *dragging = kNoTouch;
    };
    listener->onTouchEnded = release;
    listener->onTouchCancelled = release;
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          this);
    return true;
}

void ScrollList::addRow(Node* row) {
    if (!ENG_CHECK(row, "adding a null row")) return;
    _contentHeight += row->getBoundingBox().size.height;
    row->setAnchorPoint(Vec2::ZERO);
    row->setPosition(0, _top - _contentHeight);
    _content->addChild(row);
    _rows.push_back(row);
    showRowsInBand();
}

void ScrollList::clearRows() {
    for (Node* row : _rows)
        row->removeFromParent();
    _rows.clear();
    _contentHeight = 0;
}

float ScrollList::scroll() const {
    return _content->getPositionY();
}

float ScrollList::maxScroll() const {
    return std::max(0.0f, _contentHeight - (_top - _bottom));
}

void ScrollList::scrollTo(float offset) {
    _content->setPositionY(std::clamp(offset, 0.0f, maxScroll()));
    showRowsInBand();
}

void ScrollList::showRowsInBand() {
    const float screenTop = Director::getInstance()->getVisibleSize().height;
    for (Node* row : _rows) {
        Rect box = row->getBoundingBox();
        float bottom = box.getMinY() + scroll(), top = box.getMaxY() + scroll();
        row->setVisible(top > _bottom && bottom < _top && bottom >= 0 && top <= screenTop);
    }
}

}  // namespace ui
