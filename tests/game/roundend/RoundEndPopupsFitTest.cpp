// Every popup over the game-over screen at every screen size the game supports, in every
// language of the desktop host: its texts and pictures stay inside the panel, its buttons on the
// screen, and the panel leaves the coin counter it pays into in sight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "game/ui/HitTest.h"
#include "tests/game/roundend/FitCases.h"
#include "tests/game/roundend/PopupFixture.h"

using namespace eng;

namespace {

using fit::describe;
using fit::inside;
using fit::kSlack;

// Runs once per pairing of frame size and language, and within a run opens the popups one after
// another in the same launched app. The inherited openPopup loses a real round for each kind and
// taps through to its popup, so the boxes are measured on a live scene after its animations. All
// checks compare world boxes, which lets nodes with different parents be held against each other.
class RoundEndPopupsFitTest : public PopupTest, public ::testing::WithParamInterface<fit::Case> {
  protected:
    // The frame has to be handed over here because the base builds its driver from it; the
    // language waits until openPopup, which gives it to a new host.
    RoundEndPopupsFitTest() : PopupTest(GetParam().frame) {}
};

TEST_P(RoundEndPopupsFitTest, EveryPopupHoldsItsTextsAndLeavesTheCoinCounterInSight) {
    for (Kind kind : {Kind::GiftClaimed, Kind::DoubleOffer, Kind::GiftDoubled, Kind::CoinsEarned,
                      Kind::Alerts}) {
        SCOPED_TRACE("popup " + std::to_string(static_cast<int>(kind)));
        openPopup(kind, GetParam().lang);
        GameScene* s = scene();
        const Rect screen(Vec2::ZERO, s->playfield.visibleSize);
        Node* panel = s->ending.popupPanel;
        // A failed assertion inside openPopup returns only from that helper, so a missing panel
        // must stop the test here before it is dereferenced.
        ASSERT_NE(panel, nullptr);
        const Rect box = ui::worldBox(panel);
        EXPECT_TRUE(inside(box, screen)) << describe(box);
        std::vector<const Node*> coinRow(s->hud.coinTabs.begin(), s->hud.coinTabs.end());
        coinRow.push_back(s->hud.coinIcon);
        std::vector<Rect> popupParts{box};
        // Children count separately because a button may reach past the panel's edge and cover the
        // counter where the panel itself does not.
        for (const Node* child : panel->getChildren())
            popupParts.push_back(ui::worldBox(child));
        for (const Node* n : coinRow) {
            const Rect counter = ui::worldBox(n);
            for (const Rect& part : popupParts)
                EXPECT_FALSE(counter.intersectsRect(part))
                    << "popup " << describe(part) << ", counter " << describe(counter);
        }
        for (const Node* child : panel->getChildren()) {
            const Rect part = ui::worldBox(child);
            if (auto* label = dynamic_cast<const Label*>(child)) {
                SCOPED_TRACE(label->getString());
                EXPECT_GT(part.size.height, 0);
                EXPECT_TRUE(inside(part, box)) << describe(part) << " in " << describe(box);
            }
        }
        // Buttons are held to the screen, not the panel, since they may overhang it.
        ui::ButtonSet::forEachButtonSet(panel, [&](ui::ButtonSet& set) {
            for (const auto& b : set.buttons())
                EXPECT_TRUE(inside(ui::worldBox(b.get()), screen))
                    << describe(ui::worldBox(b.get()));
        });
        // openPopup resets too, but only after start has played into the new round; resetting here
        // lets that round begin without this popup's coins or guide stage.
        resetSave();
    }
}

INSTANTIATE_TEST_SUITE_P(EverySizeAndLanguage, RoundEndPopupsFitTest,
                         ::testing::ValuesIn(fit::everySizeAndLanguage()), fit::caseName);

}  // namespace
