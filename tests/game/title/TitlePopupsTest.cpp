// The title's two one-time popups: when they open, what their buttons do, the dead tag during
// the fade, the back key, and their layout at every screen size in each kind of script.
#include <algorithm>
#include <string>

#include "engine/scene/LayerColor.h"
#include "game/ui/FittedText.h"
#include "tests/game/title/TitleFixture.h"

using namespace eng;

namespace {

class TitlePopupsTest : public TitleTest {
  protected:
    explicit TitlePopupsTest(Size frame = {720, 1280}, const std::string& lang = "en")
        : TitleTest(frame, lang) {
        host.add(CrossPlat::kActivityClass, "isNetworkOnline", "()Z", [] { return true; });
    }
    // The sign-in offer on the first title of a Google host, scaled in.
    void openSignInPopup() {
        google = true;
        launchToTitle();
        driver.advance(0.5f);
        ASSERT_NE(title()->popups.popupNode, nullptr);
    }
    // The seasonal announcement, from the first mode menu with the modes unlocked.
    void openSeasonalPopup() {
        setClassicRounds(TitleScene::kRoundsToUnlock);
        launchToTitle();
        openModeMenu();
        driver.advance(0.3f);
        ASSERT_NE(title()->popups.popupNode, nullptr);
    }
    ui::ButtonSet& popupButtons() const {
        ui::ButtonSet* found = nullptr;
        ui::ButtonSet::forEachButtonSet(title()->popups.popupNode,
                                        [&](ui::ButtonSet& s) { found = &s; });
        EXPECT_NE(found, nullptr);
        return *found;
    }
    Node* popupButton(int tag) const { return popupButtons().buttonWithTag(tag); }
};

TEST_F(TitlePopupsTest, TheSignInOfferOpensOnceAndItsButtonDiesOnTheFirstTap) {
    openSignInPopup();
    TitleScene* t = title();
    RefPtr<Node> popup(t->popups.popupNode);
    EXPECT_EQ(popup->getLocalZOrder(), 100);
    int veils = 0;
    for (const Node* child : popup->getChildren())
        veils += dynamic_cast<const LayerColor*>(child) && child->getLocalZOrder() == -1 &&
                 child->getOpacity() == 100;
    EXPECT_EQ(veils, 1);

    // The title's own buttons wait while the popup is up.
    tapNode(t->playButton);
    driver.advance(1.0f);
    EXPECT_FALSE(t->rank.hintLabel->isVisible());

    Node* signIn = popupButton(2);
    Node* close = popupButton(3);
    ASSERT_NE(signIn, nullptr);
    ASSERT_NE(close, nullptr);
    tapNode(signIn);
    EXPECT_EQ(signIn->getTag(), Node::INVALID_TAG);
    EXPECT_EQ(t->popups.popupNode, nullptr);
    EXPECT_EQ(hostCalls("beginManualSignIn"), 1u);
    EXPECT_EQ(pressSounds(), 1);
    // A second tap, and a tap on its neighbour, during the fade: nothing.
    driver.advance(0.1f);
    tapNode(signIn);
    tapNode(close);
    EXPECT_EQ(hostCalls("beginManualSignIn"), 1u);
    EXPECT_EQ(pressSounds(), 0);
    driver.advance(0.2f);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_TRUE(t->touchArmed());

    // Never again in this install.
    newTitle();
    driver.advance(0.5f);
    EXPECT_EQ(title()->popups.popupNode, nullptr);
}

TEST_F(TitlePopupsTest, TheCloseButtonOnlyClosesAndTheBackKeyRemovesThePopupAtOnce) {
    openSignInPopup();
    TitleScene* t = title();
    RefPtr<Node> popup(t->popups.popupNode);
    tapNode(popupButton(3));
    EXPECT_EQ(t->popups.popupNode, nullptr);
    driver.advance(0.3f);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(hostCalls("beginManualSignIn") + hostCalls("showOfflineToast"), 0u);

    // Opened again by hand, then the back key.
    t->showGoogleSignInPopup(0);
    popup = t->popups.popupNode;
    driver.key(KeyCode::BACK);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(t->popups.popupNode, nullptr);
    driver.advance(0.25f);
    EXPECT_TRUE(t->touchArmed());
    EXPECT_EQ(hostCalls("showQuitAlert"), 0u);
}

TEST_F(TitlePopupsTest, TheSeasonalAnnouncementSitsOnTheSceneAndItsTickClosesIt) {
    openSeasonalPopup();
    TitleScene* t = title();
    RefPtr<Node> panel(t->popups.popupNode);
    EXPECT_EQ(panel->getParent(), t);
    EXPECT_EQ(panel->getLocalZOrder(), 2000);
    Node* tick = popupButton(2);
    ASSERT_NE(tick, nullptr);
    tapNode(tick);
    EXPECT_EQ(tick->getTag(), Node::INVALID_TAG);
    EXPECT_EQ(t->popups.popupNode, nullptr);
    tapNode(tick);  // during the fade
    driver.advance(0.3f);
    EXPECT_EQ(panel->getParent(), nullptr);
    // The menu under it works again.
    EXPECT_TRUE(t->touchArmed());
    tapButton(TitleScene::kModeBackTag);
    driver.advance(0.8f);
    EXPECT_FALSE(t->rank.hintLabel->isVisible());
}

// ---- Layout at every size -----------------------------------------------------------------

struct PopupLayout {
    const char* name;
    Size frame;
    const char* lang;
};
const PopupLayout kPopupLayouts[] = {
    {"LargePhoneEn", {1080, 1920}, "en"}, {"TallPhoneJa", {1125, 2436}, "ja"},
    {"TabletRu", {768, 1024}, "ru"},      {"TabletHdJa", {1536, 2048}, "ja"},
    {"SmallPhoneRu", {320, 480}, "ru"},   {"SmallPhoneEn", {320, 480}, "en"},
};

class TitlePopupLayoutTest : public TitlePopupsTest,
                             public ::testing::WithParamInterface<PopupLayout> {
  protected:
    TitlePopupLayoutTest() : TitlePopupsTest(GetParam().frame, GetParam().lang) {
        // Long texts in the script of the language, as the real strings may be.
        const std::string lang = GetParam().lang;
        const std::string word = lang == "ja"   ? "ランキング"
                                 : lang == "ru" ? "Достижения"
                                                : "Leaderboards";
        std::string body;
        for (int i = 0; i < 14; ++i)
            body += word + " ";
        texts = {{"GPG_TITLE", word + word}, {"GPG_BODY", body}};
    }
    static bool inside(const Rect& a, const Rect& b) {
        return a.getMinX() >= b.getMinX() - 0.5f && a.getMaxX() <= b.getMaxX() + 0.5f &&
               a.getMinY() >= b.getMinY() - 0.5f && a.getMaxY() <= b.getMaxY() + 0.5f;
    }
};

TEST_P(TitlePopupLayoutTest, TitleAndBodyStayOnThePanelApartAndTheButtonsOnTheScreen) {
    openSignInPopup();
    TitleScene* t = title();
    const Sprite* panel = nullptr;
    for (const Node* child : t->popups.popupNode->getChildren())
        if (auto* s = dynamic_cast<const Sprite*>(child)) panel = s;
    ASSERT_NE(panel, nullptr);
    const Rect box = ui::worldBox(panel);
    // Over half the screen's width, more where the texts need it to stay readable.
    EXPECT_GE(box.size.width, 0.55f * t->visibleSize.width - 0.5f);
    EXPECT_LE(box.size.width, 0.9f * t->visibleSize.width + 0.5f);
    std::vector<Rect> texts;
    for (const Node* child : panel->getChildren())
        if (dynamic_cast<const Label*>(child)) texts.push_back(ui::worldBox(child));
    ASSERT_EQ(texts.size(), 2u);
    for (const Rect& r : texts)
        EXPECT_TRUE(inside(r, box));
    for (const Node* child : panel->getChildren()) {
        if (auto* label = dynamic_cast<const Label*>(child)) {
            EXPECT_GE(ui::worldBox(label).size.height /
                          static_cast<float>(std::max(1, label->getStringNumLines())),
                      ui::minTextLineHeight() - 0.05f);
        }
    }
    const Rect& title = texts[0];
    const Rect& body = texts[1];
    EXPECT_LE(body.getMaxY(), title.getMinY() + 0.5f) << "the body runs into the title";
    const Rect screen(Vec2::ZERO, t->visibleSize);
    for (int tag : {2, 3}) {
        const Rect b = ui::worldBox(popupButton(tag));
        EXPECT_TRUE(inside(b, screen)) << tag;
        EXPECT_GE(b.getMaxY(), body.getMinY() - b.size.height) << tag;
        EXPECT_LE(b.getMaxY(), body.getMinY() + 0.5f) << "button " << tag << " covers the body";
    }
}

// The seasonal announcement opens over the mode menu: its tick hangs clear of the menu's
// buttons and the whole popup stays on the screen.
TEST_P(TitlePopupLayoutTest, TheAnnouncementsTickHangsClearOfTheModeButtons) {
    openSeasonalPopup();
    driver.advance(0.5f);  // scaled in, the menu settled
    TitleScene* t = title();
    const Rect tick = ui::worldBox(popupButton(2));
    const Rect panel = ui::worldBox(t->popups.popupNode);
    const Rect screen(Vec2::ZERO, t->visibleSize);
    EXPECT_TRUE(inside(tick, screen));
    EXPECT_TRUE(inside(panel, screen));
    for (const Node* b : {t->modeMenu.classicButton, t->modeMenu.meteorButton,
                          t->modeMenu.seasonalButton, t->modeMenu.modeBackButton}) {
        EXPECT_FALSE(tick.intersectsRect(ui::worldBox(b)));
        EXPECT_FALSE(panel.intersectsRect(ui::worldBox(b)));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryShape, TitlePopupLayoutTest, ::testing::ValuesIn(kPopupLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
