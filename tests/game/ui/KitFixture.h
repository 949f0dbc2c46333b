// The launched game with its content, then a bare scene of our own, so kit tests place exactly
// the nodes they need and still have GameApp's sounds, labels and sprite sheets.
#pragma once

#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/ui/HitTest.h"
#include "tests/game/gameplay/RoundFixture.h"

class KitTest : public RoundTest {
  protected:
    explicit KitTest(eng::Size frame = {720, 1280}) : RoundTest(frame) {}
    void SetUp() override {
        start();
        stage = eng::Scene::create();
        eng::Director::getInstance()->replaceScene(stage);
        driver.step();
        audio->takeCalls();
    }
    // A plain node of a given size, anchored in the middle, added to parent.
    static eng::Node* box(eng::Node* parent, eng::Size size, eng::Vec2 at) {
        eng::Node* n = eng::Node::create();
        n->setContentSize(size);
        n->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        n->setPosition(at);
        parent->addChild(n);
        return n;
    }

    eng::Scene* stage = nullptr;  // owned by the director
};
