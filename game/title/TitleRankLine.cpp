// The rank line: its label kept to the screen's width, the particles along the bar, the polls
// of the games service and the hint that stands in for the label under the mode menu.
#include <algorithm>
#include <string>

#include "engine/scene/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/store/UserStore.h"
#include "game/app/GameApp.h"
#include "game/app/GameConfig.h"
#include "game/app/SaveKeys.h"
#include "game/host/CrossPlat.h"
#include "game/host/GameCenterKelvane.h"
#include "game/title/HintText.h"
#include "game/title/TitleRankLine.h"
#include "game/title/TitleScene.h"
#include "game/ui/FittedText.h"
#include "game/ui/GameSprites.h"
#include "game/ui/Layout.h"
#include "game/ui/SafeArea.h"

using namespace eng;

namespace {
constexpr float kPollInterval = 0.5f;
constexpr int kEmptyPolls = 9;  // the tenth empty poll gives up

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// Back to the line's shared height, shrunk (down to the text floor) when the text is too wide
// for the safe area.
void clampToSafeArea(Label* label, float lineHeight) {
    ui::fitText(label, lineHeight, 0.9f * ui::safeArea().size.width);
}
}  // namespace

void TitleRankLine::build() {
    GameApp& app = *_scene.app;
    const float W = _scene.visibleSize.width;
    // 8
    rankBar = makeGameSprite("TITLEworldRankBar.png");
    rankBar->scaleToWidth(W);
    rankBar->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
    barScaleY = rankBar->getScaleY();
    const float barH = rankBar->getBoundingBox().size.height;
    // Above the home bar where the phone has one: the bar and its line inside the safe area.
    const float lift = ui::ByAspect(0.2f).x(0.75f).pick(app) * barH;
    rankBar->setPosition(W / 2, std::max(lift, ui::safeArea().getMinY()));
    _scene.addChild(rankBar);
    // The bar spans the screen; its lines stand in the middle of the safe area.
    const Vec2 labelAt(ui::safeArea().getMidX(), rankBar->getPositionY() + 0.5f * barH);
    // 9
    const std::string rankText = CrossPlat::getLocalisedString("WORLD_RANK") + ": " +
                                 CrossPlat::getLocalisedString("LOADING");
    lineHeight = 0.45f * barH;
    rankLabel = ui::fittedLabel(app, rankText, lineHeight);
    rankLabel->setPosition(labelAt);
    labelScale = rankLabel->getScaleX();
    rankLabel->setColor(Color3B::BLACK);
    _scene.addChild(rankLabel, 1, TitleScene::kRankLabelTag);
    clampWorldRankLabel();
    // 10
    const int classicRounds = app.storedCount(SaveKeys::kRoundsClassic);
    const std::string hint = fillRoundsLeft(CrossPlat::getLocalisedString("PLAY_CLASSIC"),
                                            TitleScene::kRoundsToUnlock - classicRounds);
    hintLabel = app.createTextLabel(hint);
    hintLabel->setPosition(labelAt);
    clampMeteorLabel();
    hintLabel->setColor(Color3B::BLACK);
    hintLabel->setVisible(false);
    _scene.addChild(hintLabel, 1);
}

void TitleRankLine::clampWorldRankLabel() {
    clampToSafeArea(rankLabel, lineHeight);
    holdLines();
}

void TitleRankLine::clampMeteorLabel() {
    clampToSafeArea(hintLabel, lineHeight);
    holdLines();
}

void TitleRankLine::holdLines() {
    // A line the text floor wraps (a safe area narrowed by side cutouts) does not fit the bar's
    // band between its stripes: the bar grows upwards to hold it, and the lines stay centred.
    rankBar->setScaleY(barScaleY);
    const float band = kBandShare * rankBar->getBoundingBox().size.height;
    float high = 0;
    for (const Label* label : {rankLabel, hintLabel})
        if (label) high = std::max(high, label->getBoundingBox().size.height);
    if (high > band) rankBar->setScaleY(barScaleY * high / band);
    const float y = rankBar->getPositionY() + 0.5f * rankBar->getBoundingBox().size.height;
    for (Label* label : {rankLabel, hintLabel})
        if (label) label->setPositionY(y);
}

void TitleRankLine::buildWorldRankParticles() {
    const float W = _scene.visibleSize.width;
    const float margin = W / 15;
    const float step = (W - 2 * margin) / 9;
    const float y = rankBar->getPositionY() + 0.5f * rankBar->getBoundingBox().size.height;
    const int z = rankBar->getLocalZOrder() - 1;
    for (int i = 1; i <= 10; ++i) {
        for (const char* half : {"up", "down"}) {
            ParticleSystemQuad* p =
                ParticleSystemQuad::create("worldRank" + std::to_string(i) + half + ".plist");
            p->setPosition(margin + static_cast<float>(i - 1) * step, y);
            p->setScale(W / 1536);
            _scene.addChild(p, z);
        }
    }
}

void TitleRankLine::setRankText(const std::string& ending) {
    rankLabel->setString(CrossPlat::getLocalisedString("WORLD_RANK") + ": " + ending);
    clampWorldRankLabel();
}

void TitleRankLine::checkSignedIn() {
    GameApp* app = _scene.app;
    GameCenterKelvane& games = *app->gamesService;
    if (!games.isLoggedIn()) {
        if (++rankAttempts > kEmptyPolls) {
            _scene.unschedule(&TitleScene::checkSignedIn);
            setRankText(CrossPlat::getLocalisedString("SIGN_IN"));
        }
        return;
    }
    _scene.unschedule(&TitleScene::checkSignedIn);
    // A hand-edited negative best is no score either: there is nothing to rank.
    const int best = app->storedBest(SaveKeys::kBestClassic);
    if (best <= 0) {
        setRankText(CrossPlat::getLocalisedString("NA"));
        return;
    }
    games.clearCurrentRankData();
    games.getRankForLeaderboard(GameCenterKelvane::Ids::kClassicLeaderboard);
    _scene.schedule(&TitleScene::checkRank, kPollInterval);
    rankAttempts = 0;
}

void TitleRankLine::checkRank() {
    const auto [rank, status] = _scene.app->gamesService->getCurrentRankData();
    if (contains(status, "ERROR")) {
        _scene.unschedule(&TitleScene::checkRank);
        setRankText(CrossPlat::getLocalisedString("NA"));
    } else if (!contains(status, "null") && rank >= 0) {
        rankShown = true;
        _scene.unschedule(&TitleScene::checkRank);
        setRankText(std::to_string(rank));
    } else if (++rankAttempts > kEmptyPolls) {
        _scene.unschedule(&TitleScene::checkRank);
        setRankText(CrossPlat::getLocalisedString("NA"));
    } else {
        setRankText(CrossPlat::getLocalisedString("LOADING"));
    }
}

void TitleRankLine::lateCheckRank() {
    if (rankShown) return;
    setRankText(CrossPlat::getLocalisedString("LOADING"));
    _scene.unschedule(&TitleScene::checkSignedIn);
    _scene.unschedule(&TitleScene::checkRank);
    rankAttempts = 0;
    _scene.schedule(&TitleScene::checkSignedIn, kPollInterval);
}

void TitleRankLine::switchToModeLabel() {
    hintLabel->setVisible(true);
    rankLabel->setVisible(false);
}

void TitleRankLine::switchToRankLabel() {
    hintLabel->setVisible(false);
    rankLabel->setVisible(true);
}

void TitleRankLine::pressRankLabel() {
    const std::string signIn = CrossPlat::getLocalisedString("SIGN_IN");
    if (!signIn.empty() && rankLabel->getString().find(signIn) != std::string::npos)
        _scene.app->gamesService->showDashboard();
}

void TitleRankLine::blinkHint() {
    hintLabel->stopAllActions();
    hintLabel->runAction(Sequence::create(Blink::create(1.0f, 4), Show::create()));
}
