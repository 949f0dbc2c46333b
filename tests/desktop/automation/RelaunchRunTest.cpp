// The game launched again in one process at another screen size (a test run's next case; a
// phone's app brought back after its display changed) draws with that size's art: nothing
// loaded for the size before it lingers.
#include <gtest/gtest.h>

#include <string>

#include "desktop/run/DisplayPresets.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/ui/ButtonSet.h"
#include "tests/desktop/automation/GameRunFixture.h"

namespace {

class RelaunchRunTest : public hs_test::GameRunFixture {
  protected:
    // The round's pause button in the preset's own points: its art as the size loads it.
    eng::Size pauseButtonArt(const char* preset) {
        TearDown();
        SetUp();
        options.frame = desktop::findDisplayPreset(preset)->size;
        start();
        std::string error;
        EXPECT_TRUE(play("6.0 wait\n", error)) << error;
        const ui::ButtonSet::Found found =
            ui::ButtonSet::find(eng::Director::getInstance()->getRunningScene(), 1);
        EXPECT_NE(found.button, nullptr) << preset;
        return found.button ? found.button->getContentSize() : eng::Size{};
    }
};

TEST_F(RelaunchRunTest, EachLaunchDrawsItsOwnSizesArt) {
    const eng::Size large = pauseButtonArt("large-phone");
    const eng::Size small = pauseButtonArt("small-phone");
    EXPECT_LT(small.width, large.width);  // the two sizes load art of their own
    EXPECT_EQ(pauseButtonArt("large-phone"), large);
    EXPECT_EQ(pauseButtonArt("small-phone"), small);
}

}  // namespace
