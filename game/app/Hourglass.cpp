#include "game/app/Hourglass.h"

#include <utility>

#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/GameApp.h"
#include "game/flow/SceneTags.h"
#include "game/ui/DragArea.h"
#include "game/ui/Layout.h"

using namespace eng;

namespace {
bool isTitleOrGame(const Scene* scene) {
    return scene && (scene->getTag() == SceneTags::kTitle || scene->getTag() == SceneTags::kGame);
}
}  // namespace

void Hourglass::addHourglass() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!isTitleOrGame(scene)) return;
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 0, 150));
    scene->addChild(layer, 20000, kTag);

    SkeletonAnimation* glass = _app.content.createSkeleton("hourglass.json");
    if (glass) {
        glass->setAnimation(0, "hourglass", true);
        glass->update(0);
        const Size& area = layer->getContentSize();
        glass->scaleToHeight(area.height * ui::ByAspect(0.15f).iPad(0.2f).pick(_app));
        glass->setPosition(area.width / 2,
                           area.height / 2 - glass->getBoundingBox().size.height / 2);
        layer->addChild(glass);
    }

    // The overlay takes every touch while it is up.
    ui::DragHandlers blocker;
    blocker.down = [](const ui::DragPoint&) { return true; };
    ui::attachDragArea(layer, std::move(blocker));
}

void Hourglass::removeHourglass() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!isTitleOrGame(scene)) return;
    if (Node* overlay = scene->getChildByTag(kTag)) overlay->removeFromParent();
}

bool Hourglass::hasHourglass() const {
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene && scene->getChildByTag(kTag) != nullptr;
}
