#include "desktop/run/DesktopOptions.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/flow/SceneTags.h"

namespace {

using namespace desktop;

ParsedOptions parse(std::vector<std::string> args) {
    args.insert(args.begin(), "hueshot");
    std::vector<const char*> argv;
    for (const auto& a : args)
        argv.push_back(a.c_str());
    return parseDesktopOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(DesktopOptions, FrameSizesFromPresetsAndWxH) {
    struct Case {
        std::string text;
        std::optional<FrameSize> want;
    };
    const Case cases[] = {
        {"large-phone", FrameSize{1080, 1920}},
        {"tall-phone", FrameSize{1125, 2436}},
        {"tablet-hd", FrameSize{1536, 2048}},
        {"small-phone", FrameSize{320, 480}},
        {"720x1280", FrameSize{720, 1280}},
        {"1x1", FrameSize{1, 1}},
        {"0x100", std::nullopt},
        {"100x", std::nullopt},
        {"100x200x", std::nullopt},
        {"9000x100", std::nullopt},
        {"8192x8192", FrameSize{8192, 8192}},
        {"4294967396x200", std::nullopt},  // wider than int: once wrapped round to 100x200
        {"200x4294967396", std::nullopt},
        {"-100x200", std::nullopt},
        {"+100x200", std::nullopt},
        {" 100x200", std::nullopt},
        {"100x 200", std::nullopt},
        {"phone", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseFrameSize(c.text), c.want) << c.text;
}

TEST(DesktopOptions, EveryOptionLandsInTheStruct) {
    auto p = parse({"--size",
                    "768x1024",
                    "--headless",
                    "--seed",
                    "42",
                    "--store",
                    "s.db",
                    "--lang",
                    "ja",
                    "--frames",
                    "90",
                    "--dump",
                    "end.json",
                    "--screenshot-dir",
                    "shots",
                    "--assets",
                    "a",
                    "--assets",
                    "b",
                    "--mute",
                    "--scene",
                    "capsule",
                    "--no-device-overlay"});
    ASSERT_TRUE(p.options) << p.message;
    const DesktopOptions& o = *p.options;
    EXPECT_EQ(o.frame, (FrameSize{768, 1024}));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.storePath, "s.db");
    EXPECT_EQ(o.lang, "ja");
    EXPECT_EQ(o.frames, 90);
    EXPECT_EQ(o.dumpPath, "end.json");
    EXPECT_EQ(o.screenshotDir, "shots");
    EXPECT_EQ(o.assetRoots, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(o.mute);
    EXPECT_EQ(o.scene, "capsule");
    EXPECT_FALSE(o.deviceOverlay);
}

// Scenes a fresh start does not show are opened by name, as the scene flow knows them.
TEST(DesktopOptions, SceneNamesChooseTheFirstScene) {
    struct Case {
        std::vector<std::string> args;
        int tag;
    };
    const Case cases[] = {
        {{}, 0},
        {{"--scene", "debug"}, SceneTags::kDebug},
        {{"--scene", "capsule"}, SceneTags::kCapsule},
    };
    for (const Case& c : cases) {
        auto p = parse(c.args);
        ASSERT_TRUE(p.options) << p.message;
        EXPECT_EQ(firstSceneTag(p.options->scene), c.tag);
    }
    EXPECT_EQ(firstSceneTag("moon"), 0);
}

TEST(DesktopOptions, DefaultsAreAPortraitWindowWithoutSeed) {
    auto p = parse({});
    ASSERT_TRUE(p.options);
    EXPECT_EQ(p.options->frame, (FrameSize{1080, 1920}));
    EXPECT_FALSE(p.options->headless);
    EXPECT_FALSE(p.options->seed);
    EXPECT_TRUE(p.options->deviceOverlay);
}

TEST(DesktopOptions, BadOptionsGiveUsageExitCodeAndAMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* inMessage;
    };
    const Case cases[] = {
        {{"--size", "huge"}, "--size huge"},
        {{"--frames", "-3"}, "frames"},
        {{"--frames", "many"}, "frames"},
        {{"--bogus"}, "bogus"},
        {{"--headless"}, "--headless needs"},
        {{"--script", "/no/such/script.txt"}, "script"},
        {{"--host-config", "/no/such/host.json"}, "host-config"},
        {{"--scene", "moon"}, "scene"},
    };
    for (const Case& c : cases) {
        auto p = parse(c.args);
        EXPECT_FALSE(p.options) << c.args[0];
        EXPECT_EQ(p.exitCode, 2) << c.args[0];
        EXPECT_NE(p.message.find(c.inMessage), std::string::npos) << p.message;
    }
}

// The tall phone's preset simulates its notch and home bar; --safe-area sets any insets.
TEST(DesktopOptions, SafeAreaInsetsFromThePresetOrTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::optional<eng::SafeAreaInsets> want;  // empty: refused
    };
    const Case cases[] = {
        {{}, eng::SafeAreaInsets{}},
        {{"--size", "large-phone"}, eng::SafeAreaInsets{}},
        {{"--size", "tall-phone"}, eng::SafeAreaInsets{0, 132, 0, 102}},
        {{"--size", "1125x2436"}, eng::SafeAreaInsets{}},
        {{"--size", "tall-phone", "--safe-area", "none"}, eng::SafeAreaInsets{}},
        {{"--safe-area", "10,20,30,40", "--size", "tall-phone"},
         eng::SafeAreaInsets{10, 20, 30, 40}},
        {{"--safe-area", "1,2,3"}, std::nullopt},
        {{"--safe-area", "0,-4,0,0"}, std::nullopt},
        {{"--safe-area", "0,8,0,8x"}, std::nullopt},
        {{"--size", "small-phone", "--safe-area", "0,240,0,240"}, std::nullopt},
        {{"--size", "small-phone", "--safe-area", "200,0,120,0"}, std::nullopt},
    };
    for (const Case& c : cases) {
        auto p = parse(c.args);
        SCOPED_TRACE(::testing::PrintToString(c.args));
        ASSERT_EQ(p.options.has_value(), c.want.has_value()) << p.message;
        if (c.want) {
            EXPECT_EQ(p.options->safeArea, *c.want);
        } else {
            EXPECT_EQ(p.exitCode, 2);
            EXPECT_NE(p.message.find("--safe-area"), std::string::npos) << p.message;
        }
    }
}

TEST(DesktopOptions, HelpExitsCleanlyWithTheOptionsListed) {
    auto p = parse({"--help"});
    EXPECT_FALSE(p.options);
    EXPECT_EQ(p.exitCode, 0);
    for (const char* word : {"--headless", "--script", "--host-config", "tall-phone"}) {
        EXPECT_NE(p.message.find(word), std::string::npos) << word;
    }
}

TEST(HostConfig, FieldsAndMistakes) {
    std::string error;
    auto c = parseHostConfig(R"({"videos":"failing","signedIn":true,"rank":7,"isGoogle":true})",
                             "h.json", error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->videos, HostConfig::Videos::Failing);
    EXPECT_TRUE(c->signedIn);
    EXPECT_EQ(c->rank, 7);
    EXPECT_TRUE(c->isGoogle);

    EXPECT_FALSE(parseHostConfig(R"({"rank":-2147483648})", "h.json", error));
    EXPECT_NE(error.find("\"rank\" must be a world rank"), std::string::npos) << error;

    auto empty = parseHostConfig("{}", "h.json", error);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->videos, HostConfig::Videos::Available);

    auto games = parseHostConfig(
        R"({"signInAfter":2.5,"rankDelay":0,"rankQuery":"fails","scores":{"lb":250,"lb2":-3}})",
        "h.json", error);
    ASSERT_TRUE(games) << error;
    EXPECT_EQ(games->signInAfter, 2.5f);
    EXPECT_EQ(games->rankDelay, 0.0f);
    EXPECT_TRUE(games->rankQueryFails);
    EXPECT_EQ(games->scores, (std::vector<std::pair<std::string, int>>{{"lb", 250}, {"lb2", -3}}));
    EXPECT_FALSE(empty->signInAfter);
    EXPECT_EQ(empty->rankDelay, 1.5f);
    EXPECT_FALSE(empty->rankQueryFails);

    for (const char* bad : {"{", "[]", R"({"videos":"sometimes"})", R"({"rank":"high"})",
                            R"({"signedin":true})", R"({"signInAfter":-1})", R"({"rankDelay":1e9})",
                            R"({"rankQuery":"maybe"})", R"({"scores":{"lb":"many"}})",
                            R"({"scores":[1]})", R"({"rank":-1})", R"({"rank":-2147483648})"}) {
        error.clear();
        EXPECT_FALSE(parseHostConfig(bad, "h.json", error)) << bad;
        EXPECT_EQ(error.rfind("h.json: ", 0), 0u) << error;
    }
}

TEST(DesktopOptions, StoreValuesAreKeptInOrderAndNeedAKey) {
    auto p = parse({"--store-value", "plmzkBS1=650", "--store-value", "firstSignInGPG=false"});
    ASSERT_TRUE(p.options) << p.message;
    EXPECT_EQ(p.options->storeValues,
              (std::vector<std::string>{"plmzkBS1=650", "firstSignInGPG=false"}));
    for (const char* bad : {"plmzkBS1", "=5"}) {
        auto q = parse({"--store-value", bad});
        EXPECT_FALSE(q.options) << bad;
        EXPECT_EQ(q.exitCode, 2);
    }
}

TEST(HostConfig, FileIsReadThroughTheOption) {
    auto path = std::filesystem::temp_directory_path() /
                ("hs_host_" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << R"({"videos":"none","rank":3})";
    auto p = parse({"--host-config", path.string()});
    std::filesystem::remove(path);
    ASSERT_TRUE(p.options) << p.message;
    EXPECT_EQ(p.options->hostConfig.videos, HostConfig::Videos::None);
    EXPECT_EQ(p.options->hostConfig.rank, 3);
}

}  // namespace
