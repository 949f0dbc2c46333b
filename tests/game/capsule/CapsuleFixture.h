// The capsule machine on the launched game: a store set up as a test needs it (coins, owned
// ships, the duplicate streak), the scene entered through the scene flow, presses made with
// real touches on the kit's buttons, and the host answering texts with their keys.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/base/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameConfig.h"
#include "game/app/SaveKeys.h"
#include "game/capsule/GachaScene.h"
#include "game/flow/SceneFlow.h"
#include "game/host/CrossPlat.h"
#include "game/ui/ButtonSet.h"
#include "game/ui/HitTest.h"
#include "tests/game/gameplay/RoundFixture.h"

class CapsuleTest : public RoundTest {
  protected:
    explicit CapsuleTest(eng::Size frame = {720, 1280}, uint64_t seed = 11)
        : RoundTest(frame, seed) {}
    void SetUp() override {
        host.add(CrossPlat::kActivityClass, "getLocalisedString",
                 "(Ljava/lang/String;)Ljava/lang/String;",
                 [](const std::string& key) { return key; });
        host.add(CrossPlat::kActivityClass, "showInitialRatePopup", "()V", [] {});
        start();
    }

    // ---- The store ----
    eng::UserStore& store() { return *app.store; }
    void setCoins(int total) {
        store().setIntegerForKey(SaveKeys::kCoinsFirst, total * GameConfig::kCoinFactorA);
        store().setIntegerForKey(SaveKeys::kCoinsSecond, total * GameConfig::kCoinFactorB);
    }
    static std::string shipKey(int n) { return SaveKeys::kShipPrefix + std::to_string(n); }
    void own(int n) { store().setIntegerForKey(shipKey(n), app.retrieveShipKey(n - 1)); }
    void ownAllBut(std::initializer_list<int> locked) {
        for (int n = 1; n <= GameConfig::kShipCount; ++n)
            if (std::find(locked.begin(), locked.end(), n) == locked.end()) own(n);
    }
    bool owns(int n) {
        return store().getIntegerForKey(shipKey(n), 0) == app.retrieveShipKey(n - 1);
    }
    int ownedCount() {
        int c = 0;
        for (int n = 1; n <= GameConfig::kShipCount; ++n)
            c += owns(n);
        return c;
    }
    void setStreak(int s) { store().setIntegerForKey(SaveKeys::kDuplicateDraws, s); }
    int streak() { return store().getIntegerForKey(SaveKeys::kDuplicateDraws, 0); }

    // ---- The scene ----
    GachaScene* enter() {
        SceneFlow::goToCapsule();
        driver.step();
        audio->takeCalls();
        return capsule();
    }
    GachaScene* capsule() const {
        return dynamic_cast<GachaScene*>(eng::Director::getInstance()->getRunningScene());
    }
    static eng::Vec2 centre(const eng::Node* n) {
        eng::Rect r = ui::worldBox(n);
        return {r.getMidX(), r.getMidY()};
    }
    void tap(const eng::Node* n) { driver.tap(centre(n)); }
    // A paid press: the tap, then the press delay that starts the draw.
    void pay() {
        tap(capsule()->payButton);
        driver.advance(ui::kPressDelay);
    }
    // From the start of a draw (useGacha) to its collection check and the buttons' return.
    void waitOutDraw() { driver.advance(1.8333333f + 3.2333333f + 0.3f); }
    eng::Node* named(const std::string& name) const {
        GachaScene* s = capsule();
        return s && s->prizeLayer ? s->prizeLayer->getChildByName(name) : nullptr;
    }
    std::vector<std::string> soundsPlayed() {
        std::vector<std::string> out;
        for (const auto& c : audio->takeCalls())
            if (c.op == "playEffect") out.push_back(c.file);
        return out;
    }
    static bool contains(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
    size_t hostCalls(const std::string& name) const {
        size_t n = 0;
        for (const auto& c : host.calls())
            n += c.name == name;
        return n;
    }
};
