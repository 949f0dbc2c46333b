// The app as a phone opens it: the splash, then the title, on the headless driver with the
// generated content. Texts are the keys themselves unless a test gives the host its own.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/store/UserStore.h"
#include "game/app/SaveKeys.h"
#include "game/flow/SceneFlow.h"
#include "game/host/CrossPlat.h"
#include "game/title/SplashScene.h"
#include "game/title/TitleScene.h"
#include "game/ui/ButtonSet.h"
#include "game/ui/HitTest.h"
#include "tests/game/gameplay/RoundFixture.h"

class TitleTest : public RoundTest {
  protected:
    explicit TitleTest(eng::Size frame = {720, 1280}, const std::string& lang = "en")
        : RoundTest(frame) {
        host.add(CrossPlat::kActivityClass, "getLang", "()Ljava/lang/String;",
                 [lang]() { return lang; });
        host.add(CrossPlat::kActivityClass, "getLocalisedString",
                 "(Ljava/lang/String;)Ljava/lang/String;", [this](std::string key) {
                     auto it = texts.find(key);
                     return it != texts.end() ? it->second : key;
                 });
        host.add(CrossPlat::kActivityClass, "isGoogle", "()Z", [this]() { return google; });
    }

    // Launches on the splash and waits for the title's first frame.
    void launchToTitle() {
        ASSERT_TRUE(driver.launch(app));
        driver.advance(SplashScene::kChangeSceneAt);
        driver.step();
        ASSERT_NE(title(), nullptr);
    }
    // Builds a fresh title the way every scene quits to it.
    void newTitle() {
        ASSERT_TRUE(SceneFlow::goToTitle());
        driver.step();
        ASSERT_NE(title(), nullptr);
    }
    TitleScene* title() const {
        return dynamic_cast<TitleScene*>(eng::Director::getInstance()->getRunningScene());
    }
    // The centre of the shown kit button with the tag, which must be on the screen.
    eng::Vec2 buttonCentre(int tag) const {
        ui::ButtonSet::Found found =
            ui::ButtonSet::find(eng::Director::getInstance()->getRunningScene(), tag);
        EXPECT_NE(found.button, nullptr) << "no shown button with tag " << tag;
        if (!found.button) return {-1, -1};
        const eng::Rect box = ui::worldBox(found.button);
        const eng::Vec2 centre(box.getMidX(), box.getMidY());
        const eng::Size win = eng::Director::getInstance()->getWinSize();
        EXPECT_TRUE(centre.x > 0 && centre.x < win.width && centre.y > 0 && centre.y < win.height)
            << "button " << tag << " is off the screen at " << centre.x << ", " << centre.y;
        return centre;
    }
    void tapButton(int tag) { driver.tap(buttonCentre(tag)); }
    // A tap at the middle of a node, whether or not a kit button there takes it.
    void tapNode(const eng::Node* n) {
        const eng::Rect box = ui::worldBox(n);
        driver.tap({box.getMidX(), box.getMidY()});
    }
    // Play, then the menu's slide (0.21 s + 0.55 s): the mode menu is up and armed.
    void openModeMenu() {
        tapButton(TitleScene::kPlayTag);
        driver.advance(0.8f);
        ASSERT_TRUE(title()->rank.hintLabel->isVisible());
        ASSERT_TRUE(title()->touchArmed());
    }
    size_t hostCalls(const std::string& name) const {
        size_t n = 0;
        for (const auto& c : host.calls())
            n += c.name == name;
        return n;
    }
    // True when the host heard a call of that name with exactly these arguments.
    bool hostHeard(const std::string& name, const std::vector<eng::HostValue>& args) const {
        for (const auto& c : host.calls())
            if (c.name == name && c.args == args) return true;
        return false;
    }
    void setClassicRounds(int rounds) {
        eng::UserStore::getInstance()->setIntegerForKey(SaveKeys::kRoundsClassic, rounds);
    }

    std::map<std::string, std::string> texts;  // host texts by key; others read as the key
    bool google = false;
};
