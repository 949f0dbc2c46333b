/*
 * Builds the round-end pieces around one scene and registers the factory that makes them; of()
 * casts whatever RoundEnd the scene holds without checking it, so install() has to come before any
 * such call.
 */
#include "game/roundend/RoundEndScreens.h"

#include "game/gameplay/GameScene.h"

RoundEndScreens::RoundEndScreens(GameScene& scene)
    : gameOverScreen(scene),
      extraLifeOffer(scene, gameOverScreen),
      roundEndPopups(scene, gameOverScreen),
      sharePanel(scene),
      tutorialScreen(scene) {}

void RoundEndScreens::install() {
    RoundEnd::install([](GameScene& scene) { return std::make_unique<RoundEndScreens>(scene); });
}

RoundEndScreens& RoundEndScreens::of(GameScene& scene) {
    return static_cast<RoundEndScreens&>(scene.roundEnd());
}

const RoundEndScreens& RoundEndScreens::of(const GameScene& scene) {
    return static_cast<const RoundEndScreens&>(scene.roundEnd());
}
