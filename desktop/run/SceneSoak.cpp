#include "desktop/run/SceneSoak.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "desktop/automation/Autoplayer.h"
#include "desktop/automation/KitButtons.h"
#include "desktop/automation/StoreInvariants.h"
#include "desktop/host/DesktopGameCalls.h"
#include "desktop/host/DesktopHost.h"
#include "desktop/host/DesktopQuitDialog.h"
#include "desktop/host/ExportedCallbacks.h"
#include "desktop/run/FrontEnd.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/FrameDriver.h"
#include "engine/store/UserStore.h"
#include "game/app/GameApp.h"
#include "game/flow/SceneBase.h"
#include "game/flow/SceneFlow.h"
#include "game/flow/SceneTags.h"
#include "game/gameplay/GameScene.h"
#include "game/ui/HitTest.h"

// With a sanitizer the process aborts at its first report; the seed and the event count then
// come from this callback, so the failing run can be repeated.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace desktop {

using namespace eng;

namespace {

constexpr int kFingers = 3;
constexpr int kSettleFrames = 120;         // the longest an escape waits for a step to show
constexpr int kTutorialFrames = 60 * 180;  // the most an escape gives the tutorial to finish

// Where the soak stands, for the sanitizer's death callback.
uint64_t gSeed = 0;
int64_t gEvent = 0;
void printWhereWeAre() {
    std::fprintf(stderr, "soak: stopped by a sanitizer report at event %lld, seed %llu\n",
                 static_cast<long long>(gEvent), static_cast<unsigned long long>(gSeed));
}

// Arguments a host has no business sending, beside sensible ones.
const std::vector<std::string>& hostileWords() {
    static const std::vector<std::string> words{
        "",
        "0",
        "1",
        "-1",
        "250",
        "-250",
        "2147483647",
        "2147483648",
        "-2147483648",
        "-2147483649",
        "99999999999999999999",
        "-99999999999999999999",
        "1e9",
        "0x7fffffff",
        "12abc",
        " 7",
        "nan",
        std::string(5000, '9'),
        std::string(70000, 'A'),
        "\xff\xfe\xfd",
        "\xe6\xbc\xa2\xe5\xad\x97 \xd0\xb6",
    };
    return words;
}

// The name a report uses for the running scene: its node name (or tag), and inside a round the
// screen the round shows.
std::string sceneKey(const Scene* scene) {
    if (!scene) return "(none)";
    static const std::map<int, const char*> kNames{
        {SceneTags::kSplash, "splash"},
        {SceneTags::kTitle, "title"},
        {SceneTags::kCapsule, "capsule"},
        {SceneTags::kDebug, "debug"},
    };
    auto named = kNames.find(scene->getTag());
    std::string key =
        named != kNames.end() ? named->second : "scene tag " + std::to_string(scene->getTag());
    if (const auto* round = dynamic_cast<const GameScene*>(scene)) {
        static const char* const kPhases[] = {"round intro", "round", "extra-life offer",
                                              "game-over screen"};
        key = round->round.phase >= 0 && round->round.phase <= 3 ? kPhases[round->round.phase]
                                                                 : "round ?";
        if (round->app && round->app->tutorialActive && round->round.phase <= 1)
            key = "tutorial round";
    }
    return key;
}

bool underNodeTagged(const Node* node, int tag) {
    for (; node; node = node->getParent())
        if (node->getTag() == tag) return true;
    return false;
}

class Soak {
  public:
    Soak(FrontEnd& frontEnd, DesktopHost& host, const ExportedCallbacks& callbacks,
         const SoakOptions& options)
        : _front(frontEnd),
          _driver(frontEnd.driver()),
          _host(host),
          _callbacks(callbacks),
          _options(options),
          _random(options.seed),
          _player(frontEnd.driver(), AutoplayOptions{0.2f, 0.02f}, options.seed + 1) {
        _report.seed = options.seed;
        for (const std::string& name : callbacks.names())
            if (name.find("JNIQuit") == std::string::npos) _hostCallbacks.push_back(name);
    }

    SoakReport run() {
        gSeed = _options.seed;
        if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(&printWhereWeAre);
        const uint64_t firstFrame = _front.frame();
        checkStore();
        for (int64_t e = 0; e < _options.events && !stopped(); ++e) {
            gEvent = _report.events = e;
            randomEvent();
            _report.events = e + 1;
            if ((e + 1) % _options.eventsPerEscape == 0) escape();
        }
        if (!stopped()) escape();
        if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(nullptr);
        _report.frames = _front.frame() - firstFrame;
        return _report;
    }

  private:
    // ---- Frames ---------------------------------------------------------------------------
    void step(int frames = 1) {
        for (int i = 0; i < frames && !stopped(); ++i) {
            _front.step();
            noteScene();
        }
    }
    bool stopped() {
        if (_front.quitRequested() && !_quitSeen) {
            _quitSeen = true;
            fault("the app ended (the director stopped)");
        }
        return _quitSeen;
    }
    void noteScene() {
        const Scene* scene = Director::getInstance()->getRunningScene();
        std::string key = sceneKey(scene);
        if (scene != _scene || key != _sceneKey) {
            _scene = scene;
            _sceneKey = key;
            ++_report.visits[key];
        }
        if (scene && !SceneFlow::runningScene())
            fault("the running scene is not one of the game's (" + key + ")");
    }
    void fault(const std::string& what) {
        _report.faults.push_back("event " + std::to_string(_report.events) + ": " + what);
    }

    // ---- Random input ---------------------------------------------------------------------
    Vec2 anywhere() {
        const Size win = _front.visibleSize();
        return {static_cast<float>(_random.nextReal(-60, win.width + 60)),
                static_cast<float>(_random.nextReal(-60, win.height + 60))};
    }
    const std::string& hostileWord() {
        const auto& words = hostileWords();
        return words[static_cast<size_t>(_random.nextInt(0, static_cast<int>(words.size()) - 1))];
    }
    // The game's shown buttons, never the host's "yes, quit" (that ends the run).
    std::vector<KitButton> pressableButtons() {
        std::vector<KitButton> out;
        Scene* scene = Director::getInstance()->getRunningScene();
        if (!scene) return out;
        for (const KitButton& b : listKitButtons(scene)) {
            if (!b.shown) continue;
            if (b.tag == DesktopQuitDialog::kYesTag &&
                underNodeTagged(b.node, DesktopQuitDialog::kOverlayTag))
                continue;
            out.push_back(b);
        }
        return out;
    }
    // Three times in four a button that would take the press now, inside the window: a closed
    // menu's buttons wait off screen and unarmed, and taps spent on them rarely get a soak
    // through a menu before a random touch closes it again. Dead buttons still get the rest.
    bool tapAButton() {
        std::vector<KitButton> buttons = pressableButtons();
        const Rect window{Vec2{0, 0}, _front.visibleSize()};
        std::vector<KitButton> live;
        for (const KitButton& b : buttons)
            if (b.armed && window.containsPoint({b.worldRect.getMidX(), b.worldRect.getMidY()}))
                live.push_back(b);
        if (!live.empty() && _random.nextInt(0, 3) != 0) buttons = std::move(live);
        if (buttons.empty()) return false;
        const KitButton& b =
            buttons[static_cast<size_t>(_random.nextInt(0, static_cast<int>(buttons.size()) - 1))];
        tapAt({b.worldRect.getMidX(), b.worldRect.getMidY()});
        return true;
    }
    // Something small the scene shows, kit button or not (a rocket, a coin, a row): where a
    // player's finger goes as often as to the buttons.
    bool tapANode() {
        Scene* scene = Director::getInstance()->getRunningScene();
        if (!scene) return false;
        const Size win = _front.visibleSize();
        std::vector<Rect> boxes;
        std::vector<Node*> open{scene};
        while (!open.empty()) {
            Node* n = open.back();
            open.pop_back();
            for (Node* child : n->getChildren())
                if (child->isVisible()) open.push_back(child);
            Rect box = ui::worldBox(n);
            if (box.size.width * box.size.height < win.width * win.height / 16 &&
                box.size.width > 0 && box.size.height > 0)
                boxes.push_back(box);
        }
        if (boxes.empty()) return false;
        const Rect& b =
            boxes[static_cast<size_t>(_random.nextInt(0, static_cast<int>(boxes.size()) - 1))];
        tapAt({b.getMidX(), b.getMidY()});
        return true;
    }
    void liftFingers() {
        for (int f = 0; f <= kFingers; ++f)
            if (_driver.isTouching(f)) _driver.touchCancel(f);
    }
    void tapAt(const Vec2& p) {
        const int finger = kFingers;  // a finger of its own, so no random touch is left open
        _driver.touchDown(p, finger);
        step(_random.nextInt(0, 3));
        _driver.touchUp(p, finger);
    }

    void randomEvent() {
        int roll = _random.nextInt(0, 99);
        const int finger = _random.nextInt(0, kFingers - 1);
        // A touch anywhere could say yes to the host's quit question and end the run: while it
        // is up, touches go to the other buttons.
        if (roll < 64 && _host.quitDialog().isShown()) roll = 60;
        if (roll < 14) {
            _driver.touchDown(anywhere(), finger);
        } else if (roll < 26) {
            _driver.touchMove(anywhere(), finger);
        } else if (roll < 38) {
            _driver.touchUp(anywhere(), finger);
        } else if (roll < 40) {
            _driver.touchCancel(finger);
        } else if (roll < 46) {
            // A drag of a few frames, as a finger sliding across the screen.
            Vec2 from = anywhere(), to = anywhere();
            const int frames = _random.nextInt(2, 12);
            _driver.touchDown(from, finger);
            for (int i = 1; i <= frames && !stopped(); ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(frames);
                _driver.touchMove(from + (to - from) * t, finger);
                step();
            }
            _driver.touchUp(to, finger);
        } else if (roll < 56) {
            if (!tapANode()) _driver.tap(anywhere(), kFingers);
        } else if (roll < 64) {
            if (!tapAButton()) _driver.tap(anywhere(), kFingers);
        } else if (roll < 70) {
            _driver.key(KeyCode::BACK);
        } else if (roll < 72) {
            _driver.key(KeyCode::MENU);
        } else if (roll < 74) {
            _driver.enterBackground();
            step(_random.nextInt(0, 30));
            _driver.enterForeground();
        } else if (roll < 82) {
            hostCallback();
        } else if (roll < 84) {
            gamesService();
        } else if (roll < 86) {
            if (_random.nextInt(0, 3) == 0)
                _front.backspace();
            else
                _front.typeText(_random.nextInt(0, 1) ? hostileWord() : "42");
        } else if (roll < 90) {
            step(_random.nextInt(30, 150));  // the player watches for a while
        } else if (roll < 92) {
            // ... or puts the phone down: a round plays itself out to its end.
            liftFingers();
            step(_random.nextInt(300, 1500));
        } else if (roll < 96 && SceneFlow::runningScene(SceneTags::kGame)) {
            // A stretch of skilled play, so rounds reach the scores that unlock what follows
            // them (an extra-life offer wants points).
            liftFingers();
            const int frames = _random.nextInt(600, 3000);
            for (int i = 0; i < frames && !stopped(); ++i) {
                _player.beforeFrame();
                step();
            }
            liftFingers();
        }
        step(_random.nextInt(1, 4));
    }

    // One of the game's exported callbacks, as the host would make it, with the right number
    // of arguments or not, sensible or hostile.
    void hostCallback() {
        if (_hostCallbacks.empty()) return;
        const std::string& name = _hostCallbacks[static_cast<size_t>(
            _random.nextInt(0, static_cast<int>(_hostCallbacks.size()) - 1))];
        std::vector<std::string> args;
        const bool takesAmount = name.find("Coins") != std::string::npos;
        int count = takesAmount ? 1 : 0;
        if (_random.nextInt(0, 5) == 0) count = _random.nextInt(0, 3);
        for (int i = 0; i < count; ++i)
            args.push_back(_random.nextInt(0, 2) == 0 ? std::to_string(_random.nextInt(0, 500))
                                                      : hostileWord());
        _callbacks.call(name, args);  // a refused call is what a bad host gets
    }

    // The games service answering at odd moments: a rival's score (hostile names and scores
    // included), which changes the rank the game reads next, and sign-ins.
    void gamesService() {
        static const char* const kBoards[] = {"classic", "meteor", "seasonal", ""};
        if (_random.nextInt(0, 2) == 0) {
            _host.gamesService().beginManualSignIn();
            return;
        }
        const int scores[] = {
            0, -1, 1, 100, 2147483647, -2147483647 - 1, _random.nextInt(0, 100000)};
        _host.gamesService().addRivalScore(kBoards[_random.nextInt(0, 3)], hostileWord(),
                                           scores[_random.nextInt(0, 6)]);
    }

    // ---- Escape to the title --------------------------------------------------------------
    // What the player sees of the scene, roughly: which scene, and where its shown buttons are.
    std::string signature() {
        std::ostringstream s;
        s << Director::getInstance()->getRunningScene() << ' ' << _sceneKey;
        for (const KitButton& b : pressableButtons())
            s << ' ' << b.tag << '@' << static_cast<int>(b.worldRect.getMidX()) << ','
              << static_cast<int>(b.worldRect.getMidY());
        return s.str();
    }
    bool atRest() {
        return SceneFlow::runningScene(SceneTags::kTitle) && _host.quitDialog().isShown();
    }
    // Steps until the signature changes (or the title comes to rest); false when nothing
    // changed within the settle time.
    bool settle(const std::string& before) {
        for (int i = 0; i < kSettleFrames && !stopped(); i += 6) {
            step(6);
            if (atRest() || signature() != before) {
                step(30);  // let the change finish (a panel sliding, a hand-over)
                return true;
            }
        }
        return false;
    }

    void escape() {
        ++_report.escapes;
        liftFingers();
        const std::string from = _sceneKey;
        int steps = 0;
        size_t nextButton = 0;
        while (!atRest() && !stopped()) {
            if (steps >= _options.maxEscapeSteps) {
                fault("stuck: " + std::to_string(steps) + " steps from " + from +
                      " did not bring the title to rest (now " + _sceneKey + ")");
                return;
            }
            ++steps;
            if (_host.videos().isPlaying()) {
                step(60);  // a video plays to its end
                continue;
            }
            GameApp* app = GameApp::getInstance();
            if (app && app->hasHourglass()) {
                // An hourglass nobody will take away (the soak's own callbacks may leave one):
                // the host takes it away, as it does after a video.
                _callbacks.call(std::string(kVideoCallback) + "removeHourglass", {});
                step(60);
                continue;
            }
            if (app && app->tutorialActive && SceneFlow::runningScene(SceneTags::kGame)) {
                playTutorial();
                continue;
            }
            const std::string before = signature();
            _driver.key(KeyCode::BACK);
            if (settle(before)) continue;
            // The back key changed nothing: the scene wants a button (a guided step, a scene
            // with an exit button of its own). Try the shown ones in turn.
            std::vector<KitButton> buttons = pressableButtons();
            if (buttons.empty()) continue;
            const KitButton& b = buttons[nextButton++ % buttons.size()];
            tapAt({b.worldRect.getMidX(), b.worldRect.getMidY()});
            settle(before);
        }
        if (stopped()) return;
        int& most = _report.escapeSteps[from];
        most = std::max(most, steps);
        _driver.key(KeyCode::BACK);  // no, the player stays
        step(30);
        if (_host.quitDialog().isShown()) fault("the back key did not dismiss the quit question");
        checkStore();
    }

    // The tutorial round ignores the back key, as the game intends: it is left by finishing
    // it, so the built-in player follows its hands to the end.
    void playTutorial() {
        liftFingers();
        for (int i = 0; i < kTutorialFrames && !stopped(); ++i) {
            GameApp* app = GameApp::getInstance();
            if (!app || !app->tutorialActive || !SceneFlow::runningScene(SceneTags::kGame)) break;
            _player.beforeFrame();
            step();
        }
        liftFingers();
        step(30);
    }

    void checkStore() {
        for (const std::string& problem : _invariants.check(*UserStore::getInstance()))
            fault(problem);
    }

    FrontEnd& _front;
    FrameDriver& _driver;
    DesktopHost& _host;
    const ExportedCallbacks& _callbacks;
    SoakOptions _options;
    Random _random;
    Autoplayer _player;
    SoakReport _report;
    StoreInvariants _invariants;
    std::vector<std::string> _hostCallbacks;
    const Scene* _scene = nullptr;
    std::string _sceneKey = "(none)";
    bool _quitSeen = false;
};

}  // namespace

std::string SoakReport::describe() const {
    std::ostringstream s;
    s << "soak seed " << seed << ": " << events << " events, " << frames << " frames, " << escapes
      << " escapes to the title; scenes visited:";
    for (const auto& [scene, n] : visits)
        s << ' ' << scene << " " << n << ',';
    s << " most escape steps:";
    for (const auto& [scene, n] : escapeSteps)
        s << ' ' << scene << " " << n << ',';
    s << ' ' << faults.size() << " faults";
    for (const std::string& f : faults)
        s << "\n  " << f;
    return s.str();
}

SoakReport runSceneSoak(FrontEnd& frontEnd, DesktopHost& host, const ExportedCallbacks& callbacks,
                        const SoakOptions& options) {
    return Soak(frontEnd, host, callbacks, options).run();
}

}  // namespace desktop
