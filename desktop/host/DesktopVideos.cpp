#include "desktop/host/DesktopVideos.h"

#include <cmath>

#include "desktop/host/DesktopGameCalls.h"
#include "desktop/host/DesktopOverlayText.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace desktop {

using namespace eng;

namespace {
constexpr const char* kTimer = "desktop.video";

const char* rewardCallback(DesktopVideos::Kind kind) {
    switch (kind) {
        case DesktopVideos::Kind::Gift:
            return "rewardRVGiftAndRemoveHourglass";
        case DesktopVideos::Kind::ExtraLife:
            return "rewardRVExtraLifeAndRemoveHourglass";
        case DesktopVideos::Kind::Coins:
            return "rewardRVCoinsAndRemoveHourglass";
    }
    return "rewardRVGiftAndRemoveHourglass";
}

float textHeight() {
    return Director::getInstance()->getVisibleSize().height * 0.05f;
}
}  // namespace

DesktopVideos::DesktopVideos(bool failing, std::string lang, TextSource text)
    : _failing(failing), _lang(std::move(lang)), _text(std::move(text)) {}

DesktopVideos::~DesktopVideos() {
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    hideOverlay();
}

void DesktopVideos::play(Kind kind) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // A director reset drops our timer with everything else; that video is over.
    if (_playing && !scheduler->isScheduled(kTimer, this)) {
        hideOverlay();
        _playing = false;
    }
    if (_playing) {
        log("video: one is already playing; request ignored");
        return;
    }
    _playing = true;
    _kind = kind;
    _elapsed = 0;
    showOverlay();
    scheduler->schedule([this](float dt) { tick(dt); }, this, 0, Scheduler::REPEAT_FOREVER, 0,
                        false, kTimer);
}

std::string DesktopVideos::textFor(float remaining) const {
    if (_failing) return _text("HOST_VIDEO_FAILED");
    std::string format = _text("HOST_VIDEO_COUNTDOWN");
    std::string seconds = std::to_string(static_cast<int>(std::ceil(remaining)));
    size_t at = format.find("{n}");
    return at == std::string::npos ? format + " " + seconds : format.replace(at, 3, seconds);
}

void DesktopVideos::tick(float dt) {
    _elapsed += dt;
    float length = _failing ? kFailureSeconds : kCountdownSeconds;
    if (_elapsed >= length) {
        finish();
        return;
    }
    _shown = textFor(length - _elapsed);
    if (_label) setOverlayText(_label.get(), _shown, textHeight());
}

void DesktopVideos::finish() {
    Director::getInstance()->getScheduler()->unschedule(kTimer, this);
    hideOverlay();
    _playing = false;
    std::string prefix = kVideoCallback;
    if (_failing) {
        callGame(prefix + "videoFailed");
        callGame(prefix + "removeHourglass");
        return;
    }
    std::string reward = prefix + rewardCallback(_kind);
    std::vector<std::string> args;
    if (_kind == Kind::Coins) args.push_back(std::to_string(kCoinsPerVideo));
    // Without the reward the game would keep its hourglass up for good.
    if (!callGame(reward, args)) callGame(prefix + "removeHourglass");
}

void DesktopVideos::showOverlay() {
    float length = _failing ? kFailureSeconds : kCountdownSeconds;
    _shown = textFor(length);
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    Size size = Director::getInstance()->getVisibleSize();
    auto* layer = LayerColor::create(Color4B(0, 0, 0, 200), size.width, size.height * 0.12f);
    layer->setPosition(0, size.height * 0.44f);
    Label* label = makeOverlayLabel(_shown, _lang, textHeight());
    label->setPosition(size.width / 2, size.height * 0.06f);
    layer->addChild(label);
    scene->addChild(layer, kOverlayZ, kOverlayTag);
    _overlay = layer;
    _label = label;
}

void DesktopVideos::hideOverlay() {
    if (_overlay) _overlay->removeFromParent();
    _overlay.reset();
    _label.reset();
    _shown.clear();
}

}  // namespace desktop
