#include "desktop/run/ScriptRunner.h"

#include <filesystem>

#include "desktop/automation/KitButtons.h"
#include "desktop/run/FrontEnd.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/Scene.h"
#include "game/gameplay/GameScene.h"

namespace desktop {

using namespace eng;

namespace {

using Kind = ScriptEvent::Kind;

// Empty when the running scene is a round being played, which now holds that score.
std::string setRoundScore(int64_t score) {
    auto* round = dynamic_cast<GameScene*>(Director::getInstance()->getRunningScene());
    if (!round || round->round.roundOver || round->round.phase > RoundPhase::kPlaying)
        return "no round is being played";
    round->round.score = static_cast<int>(score);
    round->hud.showScore(round->round.score);
    return {};
}

Vec2 toWorld(const ScriptEvent& e, const Size& visible) {
    float x = e.x.percent ? e.x.value / 100.0f * visible.width : e.x.value;
    float y = e.y.percent ? e.y.value / 100.0f * visible.height : e.y.value;
    return {x, y};
}

std::string where(const Script& s, const ScriptEvent& e) {
    return s.fileName + ":" + std::to_string(e.line) + ": ";
}

// Empty on success, the problem otherwise.
std::string apply(const ScriptEvent& e, FrontEnd& fe, const ExportedCallbacks& callbacks,
                  const std::string& outDir) {
    FrameDriver& d = fe.driver();
    Vec2 p = toWorld(e, fe.visibleSize());
    std::string error;
    switch (e.kind) {
        case Kind::TouchDown:
            d.touchDown(p, e.touchId);
            break;
        case Kind::TouchMove:
            if (!d.isTouching(e.touchId)) return "touch move without a touch down";
            d.touchMove(p, e.touchId);
            break;
        case Kind::TouchUp:
            if (!d.isTouching(e.touchId)) return "touch up without a touch down";
            d.touchUp(p, e.touchId);
            break;
        case Kind::Tap:
            if (e.target) {
                auto at = findTapPoint(Director::getInstance()->getRunningScene(), *e.target);
                if (!at) return "nothing shown matches " + e.target->describe();
                p = *at;
            }
            d.touchDown(p, e.touchId);
            fe.step();
            d.touchUp(p, e.touchId);
            break;
        case Kind::KeyBack:
            d.key(KeyCode::BACK);
            break;
        case Kind::KeyMenu:
            d.key(KeyCode::MENU);
            break;
        case Kind::KeyEnter:
            d.key(KeyCode::ENTER);
            break;
        case Kind::KeyBackspace:
            fe.backspace();
            break;
        case Kind::Type:
            fe.typeText(e.name);
            break;
        case Kind::Background:
            d.enterBackground();
            break;
        case Kind::Foreground:
            d.enterForeground();
            break;
        case Kind::Host:
            return callbacks.call(e.name, e.args);
        case Kind::Screenshot:
            if (!fe.screenshot((std::filesystem::path(outDir) / (e.name + ".png")).string(),
                               error)) {
                return error;
            }
            break;
        case Kind::Dump:
            if (!fe.dump((std::filesystem::path(outDir) / (e.name + ".json")).string(), error,
                         e.withHidden)) {
                return error;
            }
            break;
        case Kind::Draw:
            fe.drawAndFinishFrame();
            break;
        case Kind::Score:
            return setRoundScore(e.number);
        case Kind::Wait:
        case Kind::Quit:
            break;
    }
    return {};
}

}  // namespace

bool runScript(const Script& script, FrontEnd& fe, const ExportedCallbacks& callbacks,
               const std::string& outDir, int64_t frameLimit, std::string& error) {
    for (const ScriptEvent& e : script.events) {
        if (e.kind == Kind::Host && !callbacks.has(e.name)) {
            error = where(script, e) + "no host callback named \"" + e.name + "\"";
            return false;
        }
    }
    auto limitReached = [&] {
        return frameLimit >= 0 && static_cast<int64_t>(fe.frame()) >= frameLimit;
    };
    for (const ScriptEvent& e : script.events) {
        if (frameLimit >= 0 && e.frame > frameLimit) break;
        while (static_cast<int64_t>(fe.frame()) < e.frame && !fe.quitRequested())
            fe.step();
        if (fe.quitRequested()) return true;
        if (e.kind == Kind::Quit) return true;
        std::string problem = apply(e, fe, callbacks, outDir);
        if (!problem.empty()) {
            error = where(script, e) + problem;
            return false;
        }
    }
    while (frameLimit >= 0 && !limitReached() && !fe.quitRequested())
        fe.step();
    return true;
}

}  // namespace desktop
