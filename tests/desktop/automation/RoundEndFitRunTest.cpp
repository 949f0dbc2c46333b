// The round and the screens after it fit every screen shape in every language, as the executable
// runs them: the round's counters and pause button, the pause panel, the game-over screen and
// the popups over it keep every button, counter and text inside the safe area; no text lies
// over a button or another text; a popup leaves nothing of the screen below peeking out around
// its edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "desktop/run/DisplayPresets.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/gameplay/GameScene.h"
#include "game/ui/ButtonSet.h"
#include "game/ui/FittedText.h"
#include "game/ui/HitTest.h"
#include "game/ui/SafeArea.h"
#include "tests/desktop/automation/GameRunFixture.h"
#include "tests/desktop/automation/ScreenFit.h"

namespace {

using hs_test::PresetAndLanguage;

bool isAncestor(const eng::Node* a, const eng::Node* of) {
    for (const eng::Node* n = of; n; n = n->getParent())
        if (n == a) return true;
    return false;
}

std::string describe(const eng::Node* n) {
    std::string what = n->getName();
    if (auto* l = dynamic_cast<const eng::Label*>(n)) what += " \"" + l->getString() + "\"";
    const eng::Rect r = ui::worldBox(n);
    char box[96];
    std::snprintf(box, sizeof box, " tag %d at (%.0f..%.0f, %.0f..%.0f)", n->getTag(), r.getMinX(),
                  r.getMaxX(), r.getMinY(), r.getMaxY());
    return what + box;
}

class RoundEndFitRunTest : public hs_test::GameRunFixture,
                           public ::testing::WithParamInterface<PresetAndLanguage> {
  protected:
    void SetUp() override {
        GameRunFixture::SetUp();
        options.lang = GetParam().lang;
        options.frame = GetParam().preset.size;
        options.safeArea = GetParam().preset.safeArea;
        options.mode = 0;
    }

    GameScene* scene() {
        return dynamic_cast<GameScene*>(eng::Director::getInstance()->getRunningScene());
    }

    void playTo(const std::string& script) {
        std::string error;
        ASSERT_TRUE(play(script, error)) << error;
    }

    // What the screen shows now that must be read or pressed: texts, buttons and the counters;
    // and what a finger drags: the lanes' rockets and pads, and the round's hidden lane
    // panels while it is played.
    struct Shown {
        std::vector<const eng::Node*> texts, buttons, counters, lanes;
    };
    Shown shown() {
        Shown out;
        GameScene* s = scene();
        const eng::Size win = eng::Director::getInstance()->getVisibleSize();
        const eng::Rect screen(eng::Vec2::ZERO, win);
        std::vector<const eng::Node*> stack{s};
        while (!stack.empty()) {
            const eng::Node* n = stack.back();
            stack.pop_back();
            if (!n->isVisible() || n->getOpacity() == 0) continue;
            const eng::Rect box = ui::worldBox(n);
            if (dynamic_cast<const eng::Label*>(n) && box.size.width > 0 &&
                box.intersectsRect(screen))
                out.texts.push_back(n);
            for (const eng::Node* c : n->getChildren())
                stack.push_back(c);
        }
        ui::ButtonSet::forEachButtonSet(s, [&](ui::ButtonSet& set) {
            for (const auto& b : set.buttons())
                if (ui::isShown(&set) && ui::isShown(b.get()) &&
                    b->getTag() != eng::Node::INVALID_TAG &&
                    ui::worldBox(b.get()).intersectsRect(screen))
                    out.buttons.push_back(b.get());
        });
        for (const eng::Node* d : s->hud.scoreTabs)
            out.counters.push_back(d);
        for (const eng::Node* d : s->hud.coinTabs)
            out.counters.push_back(d);
        out.counters.push_back(s->hud.coinIcon);
        for (size_t j = 0; j < 3; ++j)
            for (const eng::Node* n : {static_cast<const eng::Node*>(s->lanes.bottomRocket[j]),
                                       static_cast<const eng::Node*>(s->lanes.rocketPad[j])})
                if (n && ui::isShown(n)) out.lanes.push_back(n);
        if (s->round.phase == RoundPhase::kPlaying)
            for (const eng::Node* n : s->lanes.colourPanels)
                out.lanes.push_back(n);
        return out;
    }

    // The fit checks on what the screen shows now.
    void check(const char* state) {
        SCOPED_TRACE(std::string(state) + " at " + GetParam().preset.name + " in " +
                     GetParam().lang);
        ASSERT_NE(scene(), nullptr);
        const Shown now = shown();
        for (const auto* list : {&now.texts, &now.buttons, &now.counters, &now.lanes})
            for (const eng::Node* n : *list)
                EXPECT_TRUE(ui::insideSafeArea(n)) << describe(n) << " leaves the safe area";
        for (const eng::Node* n : ui::dragAreasOutsideSafeArea(scene()))
            ADD_FAILURE() << "the drag area " << describe(n) << " leaves the safe area";
        // Every text is readable: its lines at least the kit's floor high.
        const float floor = ui::minTextLineHeight();
        for (const eng::Node* n : now.texts) {
            EXPECT_GE(hs_test::worldLineHeight(*static_cast<const eng::Label*>(n)), floor - 0.05f)
                << describe(n) << " is drawn under the text floor of " << floor << " px a line";
        }
        const float margin = 0.005f * eng::Director::getInstance()->getVisibleSize().height;
        for (size_t i = 0; i < now.texts.size(); ++i) {
            const eng::Node* t = now.texts[i];
            const eng::Rect box = ui::worldBox(t);
            for (size_t j = i + 1; j < now.texts.size(); ++j)
                EXPECT_FALSE(box.intersectsRect(ui::worldBox(now.texts[j])))
                    << describe(t) << " overlaps " << describe(now.texts[j]);
            const eng::Rect near(box.getMinX() - margin, box.getMinY() - margin,
                                 box.size.width + 2 * margin, box.size.height + 2 * margin);
            for (const eng::Node* b : now.buttons) {
                if (b == t || isAncestor(b, t)) continue;
                EXPECT_FALSE(near.intersectsRect(ui::worldBox(b)))
                    << describe(t) << " reaches the button " << describe(b);
            }
        }
        // A popup stands in the safe area; around it, nothing of the screen below shows half
        // covered.
        const eng::Node* popup = scene()->ending.popupPanel;
        if (!popup) return;
        EXPECT_TRUE(ui::insideSafeArea(popup)) << describe(popup) << " leaves the safe area";
        const eng::Rect cover = ui::worldBox(popup);
        for (const auto* list : {&now.texts, &now.buttons})
            for (const eng::Node* n : *list) {
                if (isAncestor(popup, n)) continue;
                const eng::Rect r = ui::worldBox(n);
                EXPECT_FALSE(r.intersectsRect(cover))
                    << describe(n) << " peeks out around " << popup->getName();
            }
    }

    // The grown coin counter's icon stands close beside its digits, on one line with them.
    void expectCoinCounterInOnePiece() {
        const RoundHud& hud = scene()->hud;
        auto world = [](const eng::Node* n) {
            return n->getParent()->convertToWorldSpace(n->getPosition());
        };
        // What a digit draws is one digit's step wide; its skeleton box is wider.
        const float pitch = std::fabs(world(hud.coinTabs[0]).x - world(hud.coinTabs[1]).x);
        const float digitsLeft = world(hud.coinTabs.back()).x - 0.5f * pitch;
        const eng::Rect icon = ui::worldBox(hud.coinIcon);
        EXPECT_LE(icon.getMaxX(), digitsLeft + 0.05f * pitch) << "the icon covers a digit";
        EXPECT_GE(icon.getMaxX(), digitsLeft - 0.3f * pitch) << "the icon floats off its digits";
        const eng::Rect digit = ui::worldBox(hud.coinTabs.back());
        EXPECT_TRUE(icon.getMinY() < digit.getMaxY() && icon.getMaxY() > digit.getMinY());
    }
};

// A first gift: the round, its pause panel, the game-over screen, the gift and the question
// about alerts that follows the first one.
TEST_P(RoundEndFitRunTest, TheRoundTheGameOverScreenTheGiftAndTheAlertsQuestion) {
    options.storeValues = {"plmzkT2=0", "plmzkT1=n", "plmzkG4=1"};
    start();
    playTo("6.0 wait\n");
    check("the round");
    playTo("6.1 tap tag:1\n6.5 wait\n");
    ASSERT_TRUE(scene()->pauseScreen.paused);
    check("paused");
    playTo("6.6 tap frame:PAUSEresume.png\n31.0 wait\n");
    ASSERT_EQ(scene()->round.phase, RoundPhase::kGameOverScreen);
    check("the game-over screen");
    expectCoinCounterInOnePiece();
    playTo("31.1 tap tag:5\n32.1 wait\n");
    ASSERT_NE(scene()->ending.popupPanel, nullptr);
    check("the gift");
    playTo("32.2 tap frame:tickButton.png\n33.2 wait\n");
    ASSERT_NE(scene()->ending.popupPanel, nullptr);
    check("the alerts question");
}

// Score tags of asteroids hit at the screen's corners and edges stay inside the safe area, in
// every pose they play.
TEST_P(RoundEndFitRunTest, ScoreTagsAtTheScreensEdges) {
    options.storeValues = {"plmzkT2=3", "plmzkT1=x", "plmzkG4=3"};
    start();
    playTo("6.0 wait\n");
    SCOPED_TRACE(std::string(GetParam().preset.name) + " in " + GetParam().lang);
    GameScene* s = scene();
    ASSERT_NE(s, nullptr);
    const eng::Size win = eng::Director::getInstance()->getVisibleSize();
    const struct {
        const char* text;
        eng::Vec2 at;
    } hits[] = {
        {"+10", {0, win.height}},
        {"+20", {win.width, win.height}},
        {"+50", {0, 0}},
        {"+10", {win.width, 0.5f * win.height}},
        {"+20", {0.5f * win.width, win.height}},
    };
    for (const auto& h : hits)
        s->playScoreTag(h.text, h.at);
    int seen = 0;
    for (int step = 1; step <= 40; ++step) {
        char wait[32];
        std::snprintf(wait, sizeof wait, "%.2f wait\n", 6.0 + 0.05 * step);
        playTo(wait);
        for (const eng::SkeletonAnimation* tag : s->hud.scoreTags) {
            const eng::Rect box = ui::worldBox(tag);
            if (!tag->isVisible() || box.size.width <= 0 || box.size.height <= 0) continue;
            ++seen;
            EXPECT_TRUE(ui::insideSafeArea(tag)) << "a score tag at " << 0.05 * step << " s "
                                                 << describe(tag) << " leaves the safe area";
        }
    }
    EXPECT_GT(seen, 0) << "no score tag was seen playing";
}

// A later gift, doubled by a video: its offer and the doubled gift.
TEST_P(RoundEndFitRunTest, TheDoubleOfferTheDoubledGiftAndEarnedCoins) {
    options.storeValues = {"plmzkT2=3", "plmzkT1=n", "plmzkG4=3"};
    start();
    playTo("30.0 tap tag:5\n31.0 wait\n31.1 tap frame:tickButton.png\n32.1 wait\n");
    ASSERT_NE(scene()->ending.popupPanel, nullptr);
    check("the double offer");
    playTo("32.2 tap frame:RVbutton.png\n36.7 wait\n");
    ASSERT_NE(scene()->ending.popupPanel, nullptr);
    check("the doubled gift");
    playTo("36.8 tap frame:tickButton.png\n38.0 wait\n");
    check("the doubled gift closed");
}

// A round worth an extra life: the offer, then, closed, the game-over screen of a new best with
// its share button beside the best score.
TEST_P(RoundEndFitRunTest, TheExtraLifeOfferAndANewBest) {
    options.storeValues = {"plmzkT2=3", "plmzkT1=x", "plmzkG4=3"};
    start();
    playTo("6.0 wait\n");
    scene()->round.score = 12345;
    scene()->hud.showScore(scene()->round.score);
    int second = 7;
    for (; !scene()->ending.popupPanel && second < 40; ++second)
        playTo(std::to_string(second) + ".0 wait\n");
    ASSERT_EQ(scene()->round.phase, RoundPhase::kExtraLifeOffer);
    const std::string t = std::to_string(second);
    playTo(t + ".0 wait\n");  // past its scale-in
    check("the extra-life offer");
    playTo(t + ".1 tap frame:Xbutton.png\n" + std::to_string(second + 2) + ".0 wait\n");
    ASSERT_EQ(scene()->round.phase, RoundPhase::kGameOverScreen);
    ASSERT_TRUE(scene()->ending.newBest);
    check("the game-over screen of a new best");
}

// No gift ready: the earn-coins strip and the coins its video pays.
TEST_P(RoundEndFitRunTest, TheEarnCoinsStripAndItsCoins) {
    options.storeValues = {"plmzkT2=3", "plmzkT1=x", "plmzkG4=3"};
    start();
    playTo("30.0 wait\n");
    check("the game-over screen with the earn-coins strip");
    playTo("30.1 tap tag:7\n34.6 wait\n");
    ASSERT_NE(scene()->ending.popupPanel, nullptr);
    check("the earned coins");
}

INSTANTIATE_TEST_SUITE_P(Shapes, RoundEndFitRunTest,
                         ::testing::ValuesIn(hs_test::everyPresetAndLanguage()),
                         hs_test::presetAndLanguageName);

}  // namespace
