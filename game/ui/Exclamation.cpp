#include "game/ui/Exclamation.h"

#include "engine/base/Log.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/ui/GameSprites.h"

using namespace eng;

namespace ui {

Sprite* addExclamation(Node* button, float height, Vec2 at) {
    if (!ENG_CHECK(button, "an exclamation needs a button")) return nullptr;
    Sprite* panel = makeGameSprite("exclamationPanel.png");
    panel->setName("exclamation");
    panel->scaleToHeight(height);
    panel->setPosition(at);
    button->addChild(panel, 10);

    const Size own = panel->getContentSize();
    Label* mark = Label::createWithBMFont("text.fnt", "!");
    mark->setColor(Color3B::BLACK);
    mark->scaleToHeight(0.8f * own.height);
    mark->setPosition(0.5f * own.width, 0.59f * own.height);
    panel->addChild(mark);

    const float hop = 0.25f * panel->getBoundingBox().size.height;
    panel->runAction(RepeatForever::create(
        Sequence::create(JumpBy::create(0.5f, Vec2::ZERO, hop, 1), DelayTime::create(0.1f))));
    return panel;
}

}  // namespace ui
