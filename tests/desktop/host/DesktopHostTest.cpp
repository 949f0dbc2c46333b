#include "desktop/host/DesktopHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>

#include "desktop/host/DesktopLanguage.h"
#include "game/app/TextFonts.h"
#include "game/host/CrossPlat.h"
#include "tests/desktop/host/DesktopHostFixture.h"

namespace {

using desktop::DesktopHost;
using desktop::HostConfig;

constexpr const char* kActivity = "com/kelvanestudios/hueshot/HueshotActivity";
constexpr const char* kVideo = "com/kelvanestudios/hueshot/HSSupersonicHelper";
const std::string kRes = HS_DESKTOP_RES_DIR;

std::vector<std::string> gameKeys() {
    std::vector<std::string> keys;
    std::ifstream in(kRes + "/keys.txt");
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') keys.push_back(line);
    return keys;
}

// ---- Texts -------------------------------------------------------------------------------

TEST(DesktopTexts, EveryGameKeyHasATextInEveryShippedLanguage) {
    std::vector<std::string> keys = gameKeys();
    ASSERT_GE(keys.size(), 40u) << "keys.txt missing or cut short";
    for (const char* folder : {"values", "values-ja", "values-ru"}) {
        auto texts = DesktopHost::readStrings(kRes + "/" + folder + "/strings.xml");
        for (const std::string& key : keys) {
            auto it = texts.find(key);
            EXPECT_TRUE(it != texts.end() && !it->second.empty()) << folder << " lacks " << key;
        }
    }
}

// A half-width word ended by a full-width mark ("NEW！") reads as two faces side by side: the
// Japanese face draws its Latin narrow and its full-width marks wide.
TEST(DesktopTexts, JapaneseLatinWordsEndInHalfWidthMarks) {
    auto texts = DesktopHost::readStrings(kRes + "/values-ja/strings.xml");
    for (const std::string& key : gameKeys()) {
        const std::string& text = texts[key];
        for (const char* mark : {"\xEF\xBC\x81", "\xEF\xBC\x9F"}) {  // ！ and ？
            for (size_t at = text.find(mark); at != std::string::npos;
                 at = text.find(mark, at + 1)) {
                const bool latinBefore =
                    at > 0 && std::isalnum(static_cast<unsigned char>(text[at - 1]));
                EXPECT_FALSE(latinBefore) << key << ": " << text;
            }
        }
    }
}

// Japanese has no spaces: a text long enough to wrap somewhere must mark its phrases with
// zero-width spaces, or the layout may split a word (ベク|ター).
TEST(DesktopTexts, JapaneseTextsLongEnoughToWrapMarkTheirPhrases) {
    const std::string hint = "\u200B";
    for (const auto& [key, text] : DesktopHost::readStrings(kRes + "/values-ja/strings.xml")) {
        if (text.find(hint) != std::string::npos) continue;
        size_t run = 0, longest = 0;  // characters outside ASCII, between spaces
        for (unsigned char c : text) {
            if (c == ' ') {
                run = 0;
            } else if (c >= 0xC0) {
                longest = std::max(longest, ++run);  // a UTF-8 lead byte
            }
        }
        EXPECT_LT(longest, 9u) << key << ": " << text;
    }
}

TEST(DesktopTexts, TranslationsCoverExactlyTheEnglishKeys) {
    auto english = DesktopHost::readStrings(kRes + "/values/strings.xml");
    ASSERT_FALSE(english.empty());
    for (const char* folder : {"values-ja", "values-ru"}) {
        auto texts = DesktopHost::readStrings(kRes + "/" + folder + "/strings.xml");
        for (const auto& [key, text] : english)
            EXPECT_TRUE(texts.count(key)) << folder << " lacks " << key;
        for (const auto& [key, text] : texts)
            EXPECT_TRUE(english.count(key)) << folder << " has unknown key " << key;
    }
}

// The game hands PLAY_CLASSIC to printf with one int; the host's own countdown takes "{n}".
TEST(DesktopTexts, FormatTextsKeepTheirPlaceholders) {
    for (const char* folder : {"values", "values-ja", "values-ru"}) {
        auto texts = DesktopHost::readStrings(kRes + "/" + folder + "/strings.xml");
        std::string play = texts["PLAY_CLASSIC"];
        EXPECT_EQ(std::count(play.begin(), play.end(), '%'), 1) << folder << ": " << play;
        EXPECT_NE(play.find("%d"), std::string::npos) << folder << ": " << play;
        EXPECT_NE(texts["HOST_VIDEO_COUNTDOWN"].find("{n}"), std::string::npos) << folder;
        for (const auto& [key, text] : texts)
            if (key != "PLAY_CLASSIC") {
                EXPECT_EQ(text.find('%'), std::string::npos) << folder << " " << key;
            }
    }
}

TEST(DesktopTexts, LanguageTablesAndFallbacks) {
    struct Case {
        const char* lang;
        const char* key;
        const char* want;
    };
    const Case cases[] = {
        {"en", "PAUSED", "Paused"},      {"", "PAUSED", "Paused"},
        {"ja", "PAUSED", "一時停止"},    {"ru", "PAUSED", "Пауза"},
        {"ja", "MIN_ABBREV", "分"},      {"ru", "HOUR_ABBREV", "ч"},
        {"fr", "PAUSED", "Paused"},      {"zh-CN", "WORLD_RANK", "World rank"},
        {"ja-JP", "PAUSED", "一時停止"}, {"ru", "NO_SUCH_KEY", "NO_SUCH_KEY"},
    };
    for (const Case& c : cases) {
        DesktopHost host(kRes, c.lang, HostConfig{});
        EXPECT_EQ(host.localised(c.key), c.want) << c.lang << " " << c.key;
    }
}

TEST(DesktopTexts, AMissingResourceFolderStillAnswers) {
    DesktopHost host("/nonexistent/res", "ja", HostConfig{});
    EXPECT_EQ(host.localised("PAUSED"), "PAUSED");
}

TEST(DesktopLanguage, LocaleNamesBecomeHostCodes) {
    const std::pair<const char*, const char*> cases[] = {
        {"ja_JP.UTF-8", "ja"}, {"ru_RU.UTF-8", "ru"},
        {"en_GB.UTF-8", "en"}, {"zh_CN.UTF-8", "zh-CN"},
        {"zh_TW", "zh-TW"},    {"zh_HK.UTF-8", "zh-TW"},
        {"zh", "zh"},          {"de_DE@euro", "de"},
        {"C", "en"},           {"POSIX", "en"},
        {"C.UTF-8", "en"},     {"", "en"},
        {"KO_kr", "ko"},
    };
    for (auto [locale, want] : cases)
        EXPECT_EQ(desktop::languageFromLocale(locale), want) << locale;
}

TEST(DesktopLanguage, CommandLineWinsOverTheEnvironment) {
    std::string saved[3];
    const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (int i = 0; i < 3; ++i)
        if (const char* v = std::getenv(vars[i])) saved[i] = v;
    ::unsetenv("LC_ALL");
    ::setenv("LC_MESSAGES", "", 1);
    ::setenv("LANG", "ja_JP.UTF-8", 1);
    EXPECT_EQ(desktop::resolveLanguage(""), "ja");
    EXPECT_EQ(desktop::resolveLanguage("ru"), "ru");
    ::setenv("LC_ALL", "zh_CN.UTF-8", 1);
    EXPECT_EQ(desktop::resolveLanguage(""), "zh-CN");
    for (int i = 0; i < 3; ++i)
        saved[i].empty() ? ::unsetenv(vars[i]) : ::setenv(vars[i], saved[i].c_str(), 1);
}

// The host's overlays and the game's labels take their font from one rule.
TEST(DesktopLanguage, OverlayFontsFollowTheGamesLanguageRule) {
    const std::pair<const char*, TextFont> cases[] = {
        {"en", TextFont::Bitmap},   {"de", TextFont::Bitmap},   {"", TextFont::Bitmap},
        {"ja", TextFont::Japanese}, {"ru", TextFont::Cyrillic}, {"ko", TextFont::Cjk},
        {"zh-CN", TextFont::Cjk},   {"zh-rTW", TextFont::Cjk},  {"jap", TextFont::Bitmap},
    };
    for (auto [lang, want] : cases)
        EXPECT_EQ(textFontFor(lang), want) << lang;
    EXPECT_STREQ(ttfFileFor(TextFont::Japanese), "MTLmr3m.ttf");
    EXPECT_STREQ(ttfFileFor(TextFont::Cyrillic), "rounded.ttf");
    EXPECT_STREQ(ttfFileFor(TextFont::Cjk), "cjk.otf");
}

// ---- Methods -----------------------------------------------------------------------------

TEST(DesktopHostMethods, EveryMethodTheGameCallsIsThere) {
    DesktopHost host(kRes, "en", HostConfig{});
    const std::tuple<const char*, const char*, const char*> methods[] = {
        {kActivity, "isGoogle", "()Z"},
        {kActivity, "requestBackup", "()V"},
        {kActivity, "getLang", "()Ljava/lang/String;"},
        {kActivity, "getLocalisedString", "(Ljava/lang/String;)Ljava/lang/String;"},
        {kActivity, "showQuitAlert", "()V"},
        {kActivity, "showInitialRatePopup", "()V"},
        {kActivity, "shareIntent", "(Ljava/lang/String;)V"},
        {kActivity, "setScreenName", "(Ljava/lang/String;)V"},
        {kActivity, "sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"},
        {kActivity, "sendFirebaseUserProperty", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {kActivity, "logFIRtutorialBegin", "()V"},
        {kActivity, "logFIRtutorialEnd", "()V"},
        {kActivity, "logFIRvirtualCurrencySpend", "(Ljava/lang/String;I)V"},
        {kActivity, "getSignedIn", "()Z"},
        {kActivity, "isNetworkOnline", "()Z"},
        {kActivity, "beginManualSignIn", "()V"},
        {kActivity, "showOfflineToast", "()V"},
        {kActivity, "showLeaderboards", "()V"},
        {kActivity, "showAchievements", "()V"},
        {kActivity, "reportScore", "(Ljava/lang/String;I)V"},
        {kActivity, "updateAchievement", "(Ljava/lang/String;I)V"},
        {kActivity, "loadPlayerRank", "(Ljava/lang/String;Z)V"},
        {kActivity, "getLoadedRank", "()I"},
        {kVideo, "showRVGift", "()V"},
        {kVideo, "showRVExtraLife", "()V"},
        {kVideo, "showRVCoins", "()V"},
        {kVideo, "RVavailableGift", "()Z"},
        {kVideo, "RVavailableExtraLife", "()Z"},
        {kVideo, "RVavailableCoins", "()Z"},
    };
    for (auto [cls, name, sig] : methods)
        EXPECT_TRUE(host.has(cls, name, sig)) << name << sig;
}

class DesktopHostTest : public hs_test::DesktopHostFixture {};

TEST_F(DesktopHostTest, ConfigurationAnswersThroughTheGamesBridge) {
    struct Case {
        HostConfig::Videos videos;
        bool isGoogle;
        bool wantVideo;
    };
    for (Case c : {Case{HostConfig::Videos::Available, true, true},
                   Case{HostConfig::Videos::Failing, false, true},
                   Case{HostConfig::Videos::None, false, false}}) {
        HostConfig config;
        config.videos = c.videos;
        config.isGoogle = c.isGoogle;
        makeHost(config, "ja");
        EXPECT_EQ(CrossPlat::isGoogle(), c.isGoogle);
        EXPECT_EQ(CrossPlat::hasRewardedVideoGift(), c.wantVideo);
        EXPECT_EQ(CrossPlat::hasRewardedVideoExtraLife(), c.wantVideo);
        EXPECT_EQ(CrossPlat::hasRewardedVideoCoins(), c.wantVideo);
        EXPECT_EQ(CrossPlat::getLang(), "ja");
        EXPECT_EQ(CrossPlat::getLocalisedString("SIGN_IN"), "サインイン");
    }
}

TEST_F(DesktopHostTest, ANullStringFromTheHostReadsAsEmpty) {
    DesktopHost& h = makeHost();
    h.addHandler(kActivity, "getLang", "()Ljava/lang/String;",
                 [](std::span<const eng::HostValue>) { return eng::HostValue{}; });
    h.addHandler(kActivity, "getLocalisedString", "(Ljava/lang/String;)Ljava/lang/String;",
                 [](std::span<const eng::HostValue>) { return eng::HostValue{}; });
    EXPECT_EQ(CrossPlat::getLang(), "");
    EXPECT_EQ(CrossPlat::getLocalisedString("PAUSED"), "");
}

TEST_F(DesktopHostTest, ShareReportsThePicturePathInTheWritableFolder) {
    DesktopHost& h = makeHost();
    std::vector<std::string> lines;
    auto old = eng::setLogSink([&](const std::string& l) { lines.push_back(l); });
    std::string folder = dir.string() + "/";
    std::ofstream(folder + "sharePic.png") << "png";
    h.callVoid(kActivity, "shareIntent", "(Ljava/lang/String;)V", folder);
    h.callVoid(kActivity, "shareIntent", "(Ljava/lang/String;)V", dir.string());  // no slash
    eng::setLogSink(old);
    std::vector<std::string> want = {folder + "sharePic.png", folder + "sharePic.png"};
    EXPECT_EQ(h.sharedPictures(), want);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "share: " + folder + "sharePic.png");
}

TEST_F(DesktopHostTest, ShareOfAPictureThatWasNeverWrittenSaysSo) {
    DesktopHost& h = makeHost();
    std::vector<std::string> lines;
    auto old = eng::setLogSink([&](const std::string& l) { lines.push_back(l); });
    h.callVoid(kActivity, "shareIntent", "(Ljava/lang/String;)V", dir.string() + "/");
    eng::setLogSink(old);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("was not written"), std::string::npos) << lines[1];
}

}  // namespace
