#include <gtest/gtest.h>

#include "game/app/DisplayProfile.h"

namespace {
struct ProfileCase {
    float w, h;
    std::vector<std::string> extraFolders;  // after the five common ones
    int displayClass;
    float scaleFactor;
    bool tablet, largePhone;
};
}  // namespace

TEST(DisplayProfile, ScreensPickTheirFoldersScaleAndClass) {
    const ProfileCase cases[] = {
        {1080, 1920, {"sixplus"}, 3, 0.75f * 1080 / 2208, false, true},
        {720, 1280, {"hd"}, 1, 0.28125f, false, false},
        {1536, 2048, {"ipadhd"}, 0, 0.75f, true, false},
        {768, 1024, {"ipad", "hd"}, 1, 0.375f, true, false},
        {1125, 2436, {"iphonex", "hd", "retina35"}, 1, 0.5f * 0.75f * 1125 / 960, false, false},
        {480, 800, {"hd", "retina35"}, 1, 0.5f * 0.75f * 480 / 960, false, false},
        {320, 480, {"sd", "non169sd"}, 2, 0.125f, false, false},
        {1000, 1700, {"sixplus"}, 3, 0.75f * 1000 / 2208, false, true},  // A exactly 1.7
        {1000, 1800, {"sixplus"}, 3, 0.75f * 1000 / 2208, false, true},  // A exactly 1.8
    };
    for (const ProfileCase& c : cases) {
        DisplayProfile p = chooseDisplayProfile(c.w, c.h);
        std::vector<std::string> expected = {"common", "json", "sfx", "fonts", "particles"};
        expected.insert(expected.end(), c.extraFolders.begin(), c.extraFolders.end());
        EXPECT_EQ(p.searchPaths, expected) << c.w << "x" << c.h;
        EXPECT_EQ(p.displayClass, c.displayClass) << c.w << "x" << c.h;
        EXPECT_NEAR(p.scaleFactor, c.scaleFactor, 1e-6) << c.w << "x" << c.h;
        EXPECT_EQ(p.isTabletDevice, c.tablet) << c.w << "x" << c.h;
        EXPECT_EQ(p.isLargePhone, c.largePhone) << c.w << "x" << c.h;
    }
}

TEST(DisplayProfile, AspectBandsAreClosed) {
    EXPECT_TRUE(isXAspectRatio(2.16f));
    EXPECT_FALSE(isXAspectRatio(2.15f));
    EXPECT_TRUE(isiPadAspectRatio(1.3f));
    EXPECT_TRUE(isiPadAspectRatio(1.6f));
    EXPECT_FALSE(isiPadAspectRatio(1.42f));
    EXPECT_TRUE(isTrueiPadAspectRatio(1.4f));
    EXPECT_FALSE(isTrueiPadAspectRatio(1.5f));
    EXPECT_EQ(chooseDisplayProfile(1536, 2048).tag, "\niPad-HD\n");
    EXPECT_EQ(chooseDisplayProfile(1080, 1920).tag, "");
}
