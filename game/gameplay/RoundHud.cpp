#include "game/gameplay/RoundHud.h"

#include <algorithm>
#include <string>

#include "engine/scene/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/GameApp.h"
#include "game/gameplay/GameColours.h"
#include "game/gameplay/GameScene.h"
#include "game/ui/ButtonSet.h"
#include "game/ui/DigitTabs.h"
#include "game/ui/GameSprites.h"
#include "game/ui/HitTest.h"
#include "game/ui/Layout.h"
#include "game/ui/SafeArea.h"

using namespace eng;

void RoundHud::build() {
    GameApp* app = _scene.app;
    const float W = _scene.playfield.visibleSize.width, H = _scene.playfield.visibleSize.height;
    scoreLabel = Label::createWithBMFont("score.fnt", "0");
    scoreLabel->setAnchorPoint(Vec2::ANCHOR_TOP_LEFT);
    scoreLabel->scaleToHeight(0.05f * H);
    Size labelSize = scoreLabel->getBoundingBox().size;
    scoreLabel->setPosition(labelSize.width / 2, H - labelSize.height / 2);
    scoreLabel->setVisible(false);
    _scene.addChild(scoreLabel, 1000);

    pauseButton = makeGameSprite("pauseButton.png");
    pauseButton->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
    pauseButton->scaleToWidth(W * ui::ByAspect(0.125f).trueiPad(0.11f).pick(*app));
    Size pb = pauseButton->getBoundingBox().size;
    pauseButton->setPosition(W - 0.65f * pb.width, scoreLabel->getPositionY() - 0.85f * pb.height);
    _scene.addChild(pauseButton, 1000);

    scoreTabRoot = Node::create();
    _scene.addChild(scoreTabRoot, 1001);
    const char* tabFiles[5] = {"scoreTab1.json", "scoreTab10.json", "scoreTab100.json",
                               "scoreTab1000.json", "scoreTab1.json"};
    float G = 0;
    for (int i = 0; i < 5; ++i) {
        SkeletonAnimation* tab = app->createSkeleton(tabFiles[i]);
        tab->setSkin("0");
        tab->update(0);
        tab->scaleToHeight(0.8f * pb.height);
        Size ts = tab->getBoundingBox().size;
        if (i == 0) G = ts.width;
        float y = pauseButton->getPositionY() + pb.height - 1.05f * ts.height;
        y -= ui::ByAspect(0.0f).x(0.525f).pick(*app) * ts.height;
        tab->setPosition(4.75f * G - static_cast<float>(i) * G, y);
        scoreTabRoot->addChild(tab);
        scoreTabs.push_back(tab);
    }
    if (!scoreTabs.empty()) {
        pauseButton->setPositionY(pauseButton->getPositionY() -
                                  ui::ByAspect(0.0f).x(0.525f).pick(*app) *
                                      scoreTabs[0]->getBoundingBox().size.height);
    }

    // The pause button toggles at once, without the press feedback of other buttons.
    hudButtons = ui::ButtonSet::create(&_scene, 1000);
    hudButtons->add(pauseButton, GameScene::kPauseTag)
        .withFeedback(ui::Feedback::None)
        .onPress([this](int) {
            if (_scene.pauseScreen.paused) {
                _scene.resumeGame(0);
            } else {
                _scene.pauseGame();
            }
        });

    coinLabel = Label::createWithBMFont("score.fnt", "0");
    coinLabel->setAnchorPoint(Vec2::ANCHOR_TOP_LEFT);
    coinLabel->setPosition(0.5f * W, scoreLabel->getPositionY());
    coinLabel->setScale(scoreLabel->getScaleX());
    coinLabel->setVisible(false);
    _scene.addChild(coinLabel, 1000);

    SkeletonAnimation* lastScoreTab = scoreTabs.back();
    coinIcon = makeGameSprite("coinUI.png");
    coinIcon->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    coinIcon->setPositionX(lastScoreTab->getPositionX() +
                           0.1f * lastScoreTab->getBoundingBox().size.width);
    scoreTabRoot->addChild(coinIcon, 1000);
    for (int j = 0; j < 4; ++j) {
        SkeletonAnimation* tab = app->createSkeleton("coinTab.json");
        tab->setSkin("0");
        tab->update(0);
        tab->scaleToWidth(0.05f * W);
        float tw = tab->getBoundingBox().size.width;
        tab->setPosition(
            coinIcon->getPositionX() + 4.55f * tw - static_cast<float>(j) * tw,
            scoreTabs[0]->getPositionY() - 0.85f * scoreTabs[0]->getBoundingBox().size.height);
        scoreTabRoot->addChild(tab);
        coinTabs.push_back(tab);
    }
    SkeletonAnimation* lastCoinTab = coinTabs.back();
    float coinTabHeight = lastCoinTab->getBoundingBox().size.height;
    coinIcon->setPositionY(lastCoinTab->getPositionY() + coinTabHeight / 2);
    coinIcon->scaleToHeight(coinTabHeight * ui::ByAspect(1.5f).trueiPad(1.05f).pick(*app));
    coinIconScale = coinIcon->getScaleX();
    lowerCoinRowUnderScore();
    keepInside(ui::safeArea());
}

void RoundHud::lowerCoinRowUnderScore() {
    const Rect icon = coinIcon->getBoundingBox();
    float overlap = 0;
    for (SkeletonAnimation* tab : scoreTabs) {
        const Rect digit = tab->getBoundingBox();
        if (digit.intersectsRect(icon))
            overlap = std::max(overlap, icon.getMaxY() - digit.getMinY());
    }
    if (overlap <= 0) return;
    overlap += 0.05f * icon.size.height;
    coinIcon->setPositionY(coinIcon->getPositionY() - overlap);
    for (SkeletonAnimation* tab : coinTabs)
        tab->setPositionY(tab->getPositionY() - overlap);
}

void RoundHud::buildScoreTags() {
    scoreTagIndex = 0;
    for (int i = 0; i < 12; ++i)
        createScoreTag();
    for (const Animation& a : scoreTags[0]->getSkeletonData()->animations)
        scoreTagReach(a.name);
    pauseButton->setVisible(false);
}

void RoundHud::showCountdownDigit(const char* digitFile, int colour) {
    const Size visibleSize = _scene.playfield.visibleSize;
    SkeletonAnimation* digit = _scene.app->createSkeleton(digitFile);
    digit->setSkin(getColourStringForInt(colour, false));
    digit->update(0);
    float measured = digit->getBoundingBox().size.height;
    float target = measured > 0 ? 3 * scoreLabel->getBoundingBox().size.height / measured : 1;
    digit->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    digit->setScale(0);
    _scene.addChild(digit, 1000);
    digit->runAction(Sequence::create(DelayTime::create(0.4f), ScaleTo::create(0.1f, target),
                                      DelayTime::create(0.4f), FadeOut::create(0.5f),
                                      RemoveSelf::create()));
}

void RoundHud::showScore(int score) {
    scoreLabel->setString(std::to_string(score));
    ui::showDigits(scoreTabs, score);
}

void RoundHud::showCoins(int coins) {
    coinLabel->setString(std::to_string(coins));
    ui::showDigits(coinTabs, coins);
}

void RoundHud::keepInside(const Rect& safe) {
    Rect counters = ui::worldBox(coinIcon);
    for (const auto* digits : {&scoreTabs, &coinTabs})
        for (const SkeletonAnimation* d : *digits)
            counters = counters.unionWithRect(ui::worldBox(d));
    const Rect pause = ui::worldBox(pauseButton);
    const float down =
        std::max({0.0f, pause.getMaxY() - safe.getMaxY(), counters.getMaxY() - safe.getMaxY()});
    const float left = std::max(0.0f, pause.getMaxX() - safe.getMaxX());
    const float right = std::max(0.0f, safe.getMinX() - counters.getMinX());
    pauseButton->setPosition(pauseButton->getPosition() + Vec2(-left, -down));
    scoreTabRoot->setPosition(scoreTabRoot->getPosition() + Vec2(right, -down));
}

SkeletonAnimation* RoundHud::nextScoreTag() {
    SkeletonAnimation* tag = scoreTags[static_cast<size_t>(scoreTagIndex)];
    scoreTagIndex = (scoreTagIndex + 1) % static_cast<int>(scoreTags.size());
    return tag;
}

void RoundHud::createScoreTag() {
    const Size visibleSize = _scene.playfield.visibleSize;
    SkeletonAnimation* tag = _scene.app->createSkeleton("scoreTags.json");
    tag->setAnimation(0, "+10", false);
    tag->update(0);
    tag->scaleToWidth(0.75f * _scene.playfield.referenceRocket->getBoundingBox().size.width);
    tag->update(1000);  // rest at the end of the animation, not showing
    tag->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    _scene.addChild(tag, 1000);
    scoreTags.push_back(tag);
}

void RoundHud::playScoreTag(const std::string& text, const Vec2& p) {
    SkeletonAnimation* tag = _scene.getScoreTag();
    // A tag over an outer lane or near the top would grow past the screen's edge, a notch or
    // a bar: its largest pose stays inside the safe area.
    const Rect reach = scoreTagReach(text);
    const Rect safe = ui::safeArea();
    float x = p.x, y = p.y;
    if (reach.size.width < safe.size.width)
        x = std::clamp(x, safe.getMinX() - reach.getMinX(), safe.getMaxX() - reach.getMaxX());
    if (reach.size.height < safe.size.height)
        y = std::clamp(y, safe.getMinY() - reach.getMinY(), safe.getMaxY() - reach.getMaxY());
    tag->setPosition(x, y);
    tag->setAnimation(0, text, false);
}

Rect RoundHud::scoreTagReach(const std::string& text) {
    for (const auto& [name, reach] : scoreTagReaches)
        if (name == text) return reach;
    // Played once off-screen, frame by frame, on a probe of the pool's size standing at 0,0.
    SkeletonAnimation* probe = _scene.app->createSkeleton("scoreTags.json");
    probe->setScale(scoreTags.empty() ? 1 : scoreTags[0]->getScaleX());
    float left = 0, right = 0, bottom = 0, top = 0;
    const Animation* animation = probe->getSkeletonData()->findAnimation(text);
    if (animation) {
        probe->setAnimation(0, text, false);
        probe->update(0);
        for (float t = 0; t <= animation->getDuration(); t += 1.0f / 60) {
            const Rect box = probe->getBoundingBox();
            if (box.size.width > 0 && box.size.height > 0) {
                left = std::min(left, box.getMinX());
                right = std::max(right, box.getMaxX());
                bottom = std::min(bottom, box.getMinY());
                top = std::max(top, box.getMaxY());
            }
            probe->update(1.0f / 60);
        }
    }
    // A little room for a tag still blending out of the text it showed before.
    const Rect reach(1.05f * left, 1.05f * bottom, 1.05f * (right - left), 1.05f * (top - bottom));
    scoreTagReaches.emplace_back(text, reach);
    return reach;
}

void RoundHud::coinHit() {
    _scene.addToCoins(_scene.round.coinValue);
    coinIcon->stopAllActions();
    coinIcon->setScale(coinIconScale);
    if (!coinPulse) {
        coinPulse = Sequence::create(ScaleTo::create(0.05f, coinIconScale * 1.4f),
                                     ScaleTo::create(0.2f, coinIconScale));
        coinPulse->retain();
    }
    coinIcon->runAction(coinPulse);
    if (!_scene.pauseScreen.paused) _scene.playCoinSfx();
}

void RoundHud::playCoinSfx() {
    if (coinSfxPlaying) return;
    _scene.app->playSfx("coinCollect");
    coinSfxPlaying = true;
    _scene.scheduleOnce(&GameScene::coinSfxFinished, 0.02f);
}
