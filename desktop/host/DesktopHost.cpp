#include "desktop/host/DesktopHost.h"

#include <sys/stat.h>
#include <pugixml.hpp>

#include "engine/base/Log.h"

namespace desktop {

using namespace eng;

namespace {
constexpr const char* kActivity = "com/kelvanestudios/hueshot/HueshotActivity";
constexpr const char* kVideo = "com/kelvanestudios/hueshot/HSSupersonicHelper";
constexpr const char* kSharePicture = "sharePic.png";

// Android resource folders name regions with an "r": zh-CN lives in values-zh-rCN.
std::string folderFor(const std::string& lang) {
    std::string code = lang;
    auto dash = code.find('-');
    if (dash != std::string::npos && code.compare(dash + 1, 1, "r") != 0)
        code.insert(dash + 1, "r");
    return "values-" + code;
}

bool fileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}
}  // namespace

DesktopHost::DesktopHost(const std::string& resDir, const std::string& lang,
                         const HostConfig& config)
    : _lang(lang),
      _config(config),
      _videos(config.videos == HostConfig::Videos::Failing, lang,
              [this](const std::string& key) { return localised(key); }),
      _quit(lang, [this](const std::string& key) { return localised(key); }),
      _servicePanel(lang, [this](const std::string& key) { return localised(key); }),
      _games(config) {
    _games.showScreensOn(&_servicePanel);
    _english = readStrings(resDir + "/values/strings.xml");
    if (_english.empty()) log("host: no English texts in %s/values/strings.xml", resDir.c_str());
    if (!lang.empty() && lang != "en") {
        _texts = readStrings(resDir + "/" + folderFor(lang) + "/strings.xml");
        if (_texts.empty()) {
            std::string base = lang.substr(0, lang.find('-'));
            _texts = readStrings(resDir + "/values-" + base + "/strings.xml");
        }
    }
    registerMethods();
}

DesktopHost::~DesktopHost() = default;

std::map<std::string, std::string> DesktopHost::readStrings(const std::string& file) {
    std::map<std::string, std::string> texts;
    pugi::xml_document doc;
    pugi::xml_parse_result ok = doc.load_file(file.c_str());
    if (!ok) {
        if (ok.status != pugi::status_file_not_found) {
            log("strings %s unreadable: %s", file.c_str(), ok.description());
        }
        return texts;
    }
    for (pugi::xml_node s : doc.child("resources").children("string")) {
        texts[s.attribute("name").value()] = s.child_value();
    }
    return texts;
}

std::string DesktopHost::localised(const std::string& key) const {
    if (auto it = _texts.find(key); it != _texts.end()) return it->second;
    if (auto it = _english.find(key); it != _english.end()) return it->second;
    if (_missing.insert(key).second) log("host: no text for \"%s\"", key.c_str());
    return key;
}

void DesktopHost::share(const std::string& dir) {
    std::string path = dir;
    if (!path.empty() && path.back() != '/') path += '/';
    path += kSharePicture;
    _shared.push_back(path);
    log("share: %s", path.c_str());
    if (!fileExists(path)) log("share: %s was not written", path.c_str());
}

void DesktopHost::registerMethods() {
    add(kActivity, "getLang", "()Ljava/lang/String;", [this] { return _lang; });
    add(kActivity, "isGoogle", "()Z", [this] { return _config.isGoogle; });
    add(kActivity, "requestBackup", "()V", [] {});
    add(kActivity, "getLocalisedString", "(Ljava/lang/String;)Ljava/lang/String;",
        [this](std::string key) { return localised(key); });
    add(kActivity, "showQuitAlert", "()V", [this] { _quit.show(); });
    add(kActivity, "showInitialRatePopup", "()V", [] { log("rate: the rate prompt would show"); });
    add(kActivity, "shareIntent", "(Ljava/lang/String;)V", [this](std::string dir) { share(dir); });
    add(kActivity, "setScreenName", "(Ljava/lang/String;)V", [](std::string) {});
    add(kActivity, "sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
        [](std::string, std::string, std::string, int32_t) {});
    add(kActivity, "sendFirebaseUserProperty", "(Ljava/lang/String;Ljava/lang/String;)V",
        [](std::string, std::string) {});
    add(kActivity, "logFIRtutorialBegin", "()V", [] {});
    add(kActivity, "logFIRtutorialEnd", "()V", [] {});
    add(kActivity, "logFIRvirtualCurrencySpend", "(Ljava/lang/String;I)V",
        [](std::string, int32_t) {});
    _games.registerOn(*this);

    using Kind = DesktopVideos::Kind;
    add(kVideo, "showRVGift", "()V", [this] { _videos.play(Kind::Gift); });
    add(kVideo, "showRVExtraLife", "()V", [this] { _videos.play(Kind::ExtraLife); });
    add(kVideo, "showRVCoins", "()V", [this] { _videos.play(Kind::Coins); });
    bool videos = _config.videos != HostConfig::Videos::None;
    add(kVideo, "RVavailableGift", "()Z", [videos] { return videos; });
    add(kVideo, "RVavailableExtraLife", "()Z", [videos] { return videos; });
    add(kVideo, "RVavailableCoins", "()Z", [videos] { return videos; });
}

}  // namespace desktop
