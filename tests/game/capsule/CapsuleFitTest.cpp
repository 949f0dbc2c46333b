// The machine, the counter and the buttons fit every screen shape the game runs on: all on
// screen, none over another, the machine between the counter and the buttons.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GLView.h"
#include "engine/scene/ParticleSystem.h"
#include "game/ui/SafeArea.h"
#include "tests/game/capsule/CapsuleFixture.h"

using namespace eng;

namespace {

struct Shape {
    const char* name;
    Size frame;
    SafeAreaInsets insets;  // what the host says the system covers
};

class CapsuleFit : public CapsuleTest, public ::testing::WithParamInterface<Shape> {
  protected:
    CapsuleFit() : CapsuleTest(GetParam().frame) {}
    void SetUp() override {
        CapsuleTest::SetUp();
        Director::getInstance()->getOpenGLView()->setSafeAreaInsets(GetParam().insets);
    }
    void TearDown() override { Director::getInstance()->getOpenGLView()->setSafeAreaInsets({}); }
    static bool inside(const Rect& r, const Size& win) {
        return r.getMinX() >= -0.5f && r.getMinY() >= -0.5f && r.getMaxX() <= win.width + 0.5f &&
               r.getMaxY() <= win.height + 0.5f;
    }
    static bool apart(const Rect& a, const Rect& b) { return !a.intersectsRect(b); }
};

TEST_P(CapsuleFit, MachineCounterAndButtonsShareTheScreen) {
    ownAllBut({19});
    setCoins(4000);
    GachaScene* s = enter();
    pay();
    waitOutDraw();  // the play button is up too
    const Size win = Director::getInstance()->getWinSize();
    const Rect machine = ui::worldBox(s->machine);
    const Rect icon = ui::worldBox(s->coinIcon);
    Rect counter = icon;
    for (SkeletonAnimation* d : s->coinDigits)
        counter = counter.unionWithRect(ui::worldBox(d));
    const Rect pay = ui::worldBox(s->payButton), back = ui::worldBox(s->backButton),
               play = ui::worldBox(s->playButton);

    for (const Rect& r : {machine, counter, pay, back, play})
        EXPECT_TRUE(inside(r, win))
            << r.origin.x << "," << r.origin.y << " " << r.size.width << "x" << r.size.height;
    EXPECT_TRUE(apart(back, pay));
    EXPECT_TRUE(apart(pay, play));
    EXPECT_GE(counter.getMinY(), machine.getMaxY()) << "the counter clears the machine";
    for (const Rect& b : {pay, back, play})
        EXPECT_LE(b.getMaxY(), machine.getMinY() + 0.5f) << "the buttons clear the machine";
    // Each digit stands beside the last, the icon at their left, all on one line.
    for (size_t i = 0; i + 1 < s->coinDigits.size(); ++i) {
        EXPECT_LE(ui::worldBox(s->coinDigits[i + 1]).getMaxX(),
                  ui::worldBox(s->coinDigits[i]).getMinX() + 0.5f);
    }
    EXPECT_LE(icon.getMaxX(), ui::worldBox(s->coinDigits[5]).getMinX() + 0.5f);
    EXPECT_NEAR(icon.getMidY(), ui::worldBox(s->coinDigits[0]).getMidY(), 0.5f);
    // The banner's text fits on its bar.
    Node* label = named("bannerLabel");
    Node* bar = named("banner");
    ASSERT_TRUE(label && bar);
    EXPECT_TRUE(inside(ui::worldBox(label), win));
    EXPECT_LE(ui::worldBox(label).size.height, ui::worldBox(bar).size.height);
}

TEST_P(CapsuleFit, TheCompletedCollectionsTextClearsTheBackButton) {
    ownAllBut({});
    // The real texts: a key is one long word, which the text floor keeps whole and wide.
    for (const char* text : {"Collection complete!", "Коллекция собрана!", "コンプリート！"}) {
        SCOPED_TRACE(text);
        host.add(CrossPlat::kActivityClass, "getLocalisedString",
                 "(Ljava/lang/String;)Ljava/lang/String;",
                 [text](const std::string&) { return std::string(text); });
        GachaScene* s = enter();
        ASSERT_TRUE(s->completeLabel->isVisible());
        const Size win = Director::getInstance()->getWinSize();
        const Rect label = ui::worldBox(s->completeLabel);
        EXPECT_TRUE(inside(label, win));
        EXPECT_TRUE(apart(label, ui::worldBox(s->backButton)));
    }
}

TEST_P(CapsuleFit, TheNoticeAndItsCloseButtonStayOnScreen) {
    setCoins(10);
    GachaScene* s = enter();
    pay();
    driver.advance(1.0f);
    ASSERT_TRUE(s->noticeOpen());
    const Size win = Director::getInstance()->getWinSize();
    for (const char* name : {"noticeLabel", "noticeClose"}) {
        ASSERT_NE(named(name), nullptr) << name;
        EXPECT_TRUE(inside(ui::worldBox(named(name)), win)) << name;
    }
    EXPECT_TRUE(apart(ui::worldBox(named("noticeLabel")), ui::worldBox(named("noticeClose"))));
}

// Every button, the counter and every text on the screen keep out of what the system covers,
// in each state of the screen: waiting to be paid, a new ship under its banner with the play
// button up, the notice, and the completed collection. Text parked off the screen (a bar yet
// to slide in) is not seen.
TEST_P(CapsuleFit, ButtonsCounterAndTextsStayInsideTheSafeArea) {
    const Size win = Director::getInstance()->getWinSize();
    const Rect safe = ui::safeArea();
    ASSERT_LT(safe.size.height, win.height + 1) << "the insets reached the scene";
    const auto outside = [&](const char* state) {
        SCOPED_TRACE(state);
        GachaScene* s = capsule();
        std::vector<const Node*> check(s->coinDigits.begin(), s->coinDigits.end());
        check.push_back(s->coinIcon);
        std::vector<const Node*> stack{s};
        while (!stack.empty()) {
            const Node* n = stack.back();
            stack.pop_back();
            if (!n->isVisible()) continue;
            if (dynamic_cast<const Label*>(n) &&
                ui::worldBox(n).intersectsRect(Rect(Vec2::ZERO, win)))
                check.push_back(n);
            for (const Node* c : n->getChildren())
                stack.push_back(c);
        }
        for (const Node* n : check) {
            const Rect r = ui::worldBox(n);
            EXPECT_TRUE(ui::insideSafeArea(n))
                << n->getName() << " at (" << r.getMinX() << ".." << r.getMaxX() << ", "
                << r.getMinY() << ".." << r.getMaxY() << ") leaves (" << safe.getMinX() << ".."
                << safe.getMaxX() << ", " << safe.getMinY() << ".." << safe.getMaxY() << ")";
        }
        for (const Node* b : ui::buttonsOutsideSafeArea(s))
            ADD_FAILURE() << "button " << b->getTag() << " (" << b->getName() << ") leaves it";
    };
    setCoins(4000 + 10);
    enter();
    driver.advance(0.5f);
    outside("waiting");
    pay();
    waitOutDraw();
    outside("a new ship");
    pay();
    driver.advance(1.0f);
    ASSERT_TRUE(capsule()->noticeOpen());
    outside("the notice");
    ownAllBut({});
    enter();
    driver.advance(0.5f);
    outside("the collection complete");
}

// The confetti of a new ship keeps its share of the screen on every display profile: pieces
// about 3% of the width across, falling over the whole width.
TEST_P(CapsuleFit, TheConfettiKeepsItsShareOfTheScreen) {
    setCoins(4000);
    GachaScene* s = enter();
    pay();
    driver.advance(1.8333333f + 0.8333333f + 0.5f);  // the verdict, then half a second
    const float W = Director::getInstance()->getWinSize().width;
    double size = 0, count = 0;
    float left = W, right = 0;
    for (ParticleSystem* burst : s->confetti) {
        const float scale = burst->getNodeToWorldTransform().a;
        for (int i = 0; i < burst->getParticleCount(); ++i) {
            const ParticleSystem::Particle& p = burst->getParticles()[static_cast<size_t>(i)];
            size += p.size * scale;
            ++count;
            const float x = p.startPos.x + p.pos.x * scale;  // where the piece is drawn
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    ASSERT_GT(count, 100) << "no confetti";
    const double share = size / count / W;
    EXPECT_GT(share, 0.024) << "pieces " << size / count << " across on a screen " << W << " wide";
    EXPECT_LT(share, 0.034) << "pieces " << size / count << " across on a screen " << W << " wide";
    EXPECT_LT(left, 0.15f * W);
    EXPECT_GT(right, 0.85f * W);
}

// The pay button's art as the screen gets it: the frame's picture read from its sheet (turned
// back when the packer turned it), one RGBA pixel per entry, rows from the top.
struct Picture {
    int w = 0, h = 0;
    std::vector<Color4B> px;
    const Color4B& at(int x, int y) const { return px[static_cast<size_t>(y * w + x)]; }
};

Picture pictureOf(const Sprite* sprite) {
    Picture pic;
    SpriteFrame* frame = sprite->getSpriteFrame();
    if (!frame) return pic;
    Texture2D* sheet = frame->getTexture();
    const uint8_t* rgba = sheet->getPixels();
    if (!rgba) return pic;
    const Rect r = frame->getRect();
    pic.w = static_cast<int>(r.size.width);
    pic.h = static_cast<int>(r.size.height);
    const int sheetW = sheet->getPixelsWide();
    for (int y = 0; y < pic.h; ++y) {
        for (int x = 0; x < pic.w; ++x) {
            // Turned frames lie a quarter turn clockwise: the picture's top runs down the right.
            const int sx = static_cast<int>(r.origin.x) + (frame->isRotated() ? pic.h - 1 - y : x);
            const int sy = static_cast<int>(r.origin.y) + (frame->isRotated() ? x : y);
            const uint8_t* p = rgba + (static_cast<size_t>(sy) * sheetW + sx) * 4;
            pic.px.emplace_back(p[0], p[1], p[2], p[3]);
        }
    }
    return pic;
}

// The coin on the pay button stands apart from the price: through the rows both cross, some
// column between the coin's gold and the digits' white shows only the button itself.
TEST_P(CapsuleFit, ThePayButtonsCoinKeepsClearOfThePrice) {
    setCoins(4000);
    GachaScene* s = enter();
    const Picture pic = pictureOf(s->payButton);
    ASSERT_GT(pic.w, 0);
    auto gold = [](const Color4B& c) { return c.a > 200 && c.r > 200 && c.g > 140 && c.b < 140; };
    auto white = [](const Color4B& c) { return c.a > 200 && c.r > 235 && c.g > 235 && c.b > 235; };
    auto dark = [](const Color4B& c) { return c.r + c.g + c.b < 3 * 110; };
    // The middle band of the face, where the coin and the digits both stand.
    const int top = pic.h * 36 / 100, bottom = pic.h * 56 / 100;
    int lastGold = -1, firstWhite = pic.w;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < pic.w; ++x) {
            if (gold(pic.at(x, y))) lastGold = std::max(lastGold, x);
        }
    }
    for (int y = top; y < bottom; ++y) {
        for (int x = lastGold + 1; x < pic.w; ++x) {
            if (white(pic.at(x, y))) firstWhite = std::min(firstWhite, x);
        }
    }
    ASSERT_GE(lastGold, 0) << "no coin";
    ASSERT_LT(firstWhite, pic.w) << "no price";
    bool clear = false;
    for (int x = lastGold + 1; x < firstWhite && !clear; ++x) {
        clear = true;
        for (int y = top; y < bottom && clear; ++y)
            clear = !dark(pic.at(x, y)) && !gold(pic.at(x, y)) && !white(pic.at(x, y));
    }
    EXPECT_TRUE(clear) << "the coin's rim runs into the price (" << pic.w << "x" << pic.h
                       << " frame, coin to column " << lastGold << ", price from " << firstWhite
                       << ")";
}

const Shape kShapes[] = {
    {"large_phone", {1080, 1920}, {}},
    {"hd_phone", {720, 1280}, {}},
    // The desktop's tall-phone preset: a notch and a home bar.
    {"tall_phone", {1125, 2436}, {0, 132, 0, 102}},
    {"tablet_hd", {1536, 2048}, {}},
    {"tablet", {768, 1024}, {}},
    {"wide_phone", {480, 800}, {}},
    {"small_phone", {320, 480}, {}},
    // A 16:9 phone with a status bar and a navigation bar, and one held with a cut-out at the
    // side.
    {"hd_phone_with_bars", {720, 1280}, {0, 48, 0, 96}},
    {"small_phone_with_side_cutout", {320, 480}, {24, 16, 0, 24}},
};
INSTANTIATE_TEST_SUITE_P(EveryShape, CapsuleFit, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
