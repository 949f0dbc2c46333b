#include "game/ui/PopupFrame.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/ui/ButtonSet.h"
#include "game/ui/FittedText.h"
#include "game/ui/GameSprites.h"
#include "game/ui/Layout.h"
#include "game/ui/SafeArea.h"

using namespace eng;

namespace ui {

namespace {
constexpr int kButtonSetZ = 100000;  // in front of whatever the popup holds

// The part of a screen `visible` big that no notch, cutout or bar covers.
Rect roomIn(const Size& visible) {
    const Rect safe = safeArea();
    const float left = std::max(0.0f, safe.getMinX());
    const float bottom = std::max(0.0f, safe.getMinY());
    const float right = std::min(visible.width, safe.getMaxX());
    const float top = std::min(visible.height, safe.getMaxY());
    if (right <= left || top <= bottom) return Rect(Vec2::ZERO, visible);
    return Rect(left, bottom, right - left, top - bottom);
}
}  // namespace

PopupFrame PopupFrame::open(Node* parent, const Size& visible, const PopupSpec& options) {
    PopupFrame frame;
    frame._layer = options.layer;
    frame._scaleInTime = options.scaleInTime;
    frame._panel = makeGameSprite(options.panel);
    const Rect room = roomIn(visible);
    frame._panel->setPosition(room.getMidX(), room.getMidY());
    frame._panel->scaleToWidth(room.size.width * options.widthFraction);
    frame._scale = frame._panel->getScaleX();
    if (ENG_CHECK(parent, "a popup needs a parent")) parent->addChild(frame._panel, options.z);
    if (options.scaleInTime > 0) {
        frame._panel->setScale(0);
        frame._panel->runAction(ScaleTo::create(options.scaleInTime, frame._scale));
    }
    return frame;
}

Size PopupFrame::onScreenSize() const {
    const Size& content = _panel->getContentSize();
    return {content.width * _scale, content.height * _scale};
}

Node* PopupFrame::addAt(Node* child, Vec2 at, float heightFraction, int z) {
    _panel->addChild(child, z);
    if (heightFraction > 0) child->scaleToHeight(heightFraction * _panel->getContentSize().height);
    placeInParent(child, at.x, at.y);
    return child;
}

Label* PopupFrame::addTitle(KitHost& app, const std::string& text, float heightFraction, Vec2 at,
                            float maxWidthFraction, int z) {
    const Size& content = _panel->getContentSize();
    Label* title = fittedLabel(app, text, heightFraction * content.height,
                               maxWidthFraction * content.width, _scale);
    title->setColor(Color3B::BLACK);
    addAt(title, at, 0, z);
    return title;
}

Sprite* PopupFrame::addHangingButton(const std::string& frame, float heightFraction, float x,
                                     int tag, int z) {
    Sprite* button = makeGameSprite(frame);
    addAt(button, {x, 0}, heightFraction, z);
    button->setPositionY(-0.2f * button->getBoundingBox().size.height);
    buttons().add(button, tag);
    return button;
}

bool PopupFrame::grow(float factor, float maxWidthFraction) {
    const float widest =
        maxWidthFraction * roomIn(Director::getInstance()->getVisibleSize()).size.width;
    const float content = _panel->getContentSize().width;
    const float scale = std::min(_scale * factor, content > 0 ? widest / content : _scale);
    if (scale <= _scale * 1.001f) return false;
    const bool scalingIn = _panel->getNumberOfRunningActions() > 0;
    _scale = scale;
    if (scalingIn) {
        _panel->stopAllActions();
        _panel->runAction(ScaleTo::create(_scaleInTime, _scale));
    } else {
        _panel->setScale(_scale);
    }
    return true;
}

ButtonSet& PopupFrame::buttons() {
    if (!_buttons) _buttons = ButtonSet::create(_panel, kButtonSetZ, _layer);
    return *_buttons;
}

}  // namespace ui
