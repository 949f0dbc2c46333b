/*
 * Runs the desktop front end headless against a tiny scene and checks what comes out the other
 * side. Each scene test builds a FrontEnd from the fixture's options, starts it with ProbeApp and
 * then feeds it either a text script or hand-made SDL events. ProbeApp's listeners write what they
 * hear into the fixture's Journal, so a test compares plain strings that often carry the frame
 * number. Pixels, screenshots and dumps are checked against the one red square at a known place.
 * start must succeed before a script is run or an event is sent.
 */
#include "desktop/run/FrontEnd.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/run/ScriptRunner.h"
#include "engine/assets/TextureCache.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"

namespace {

using namespace desktop;

// A red square on black, which records the touches and keys it hears.
struct Journal {
    // Entries stay in the order they were heard. Touches and keys end in "@" and the total frame
    // count; background and foreground carry no frame.
    std::vector<std::string> lines;
};

class ProbeApp : public eng::Application {
  public:
    // Keeps a reference, so the journal has to outlive the app. The fixture owns it, and the app
    // is a local of the test body.
    explicit ProbeApp(Journal& j) : _journal(j) {}
    bool applicationDidFinishLaunching() override {
        auto* scene = eng::Scene::create();
        // The dump test reads this tag back as sceneTag and finds the square by its name, so
        // changing either breaks that test.
        scene->setTag(1);
        scene->setName("probe");
        auto* square = eng::LayerColor::create(eng::Color4B(255, 0, 0, 255), 20, 20);
        square->setName("square");
        // The 20 by 20 square covers 10 to 30 on both axes. The pixel tests sample its centre at
        // (20, 20), so moving or resizing it means changing their coordinates too.
        square->setPosition(10, 10);
        scene->addChild(square);
        auto* touch = eng::EventListenerTouchOneByOne::create();
        // Returning true claims the touch, which is what brings the matching release to
        // onTouchEnded.
        touch->onTouchBegan = [this](eng::Touch* t, eng::Event*) {
            note("down", t);
            return true;
        };
        touch->onTouchEnded = [this](eng::Touch* t, eng::Event*) { note("up", t); };
        auto* keys = eng::EventListenerKeyboard::create();
        // Only releases are noted, so a key press with no release leaves the journal empty.
        keys->onKeyReleased = [this](eng::KeyCode k, eng::Event*) {
            _journal.lines.push_back(
                "key " + std::to_string(static_cast<int>(k)) + " @" +
                std::to_string(eng::Director::getInstance()->getTotalFrames()));
        };
        auto* d = eng::Director::getInstance()->getEventDispatcher();
        d->addEventListenerWithSceneGraphPriority(touch, scene);
        d->addEventListenerWithSceneGraphPriority(keys, scene);
        eng::Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { _journal.lines.push_back("background"); }
    void applicationWillEnterForeground() override { _journal.lines.push_back("foreground"); }

  private:
    // Coordinates are rounded to whole units, so a touch at 50,50 on frame 10 reads "down 50,50
    // @10". Expected strings in the tests depend on this exact format.
    void note(const char* what, eng::Touch* t) {
        char buf[96];
        std::snprintf(
            buf, sizeof buf, "%s %.0f,%.0f @%llu", what, double(t->getLocation().x),
            double(t->getLocation().y),
            static_cast<unsigned long long>(eng::Director::getInstance()->getTotalFrames()));
        _journal.lines.push_back(buf);
    }
    Journal& _journal;
};

class FrontEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders. Everything the options point to lies below this folder, so removing it cleans
        // up the whole test.
        dir = std::filesystem::temp_directory_path() / ("hs_front_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        options.headless = true;
        // Width then height. Percentages in scripts and the pixel offsets in the tests are worked
        // out from 100 by 200.
        options.frame = {100, 200};
        options.frames = 0;
        options.seed = 1;
        options.writablePath = (dir / "writable").string();
        options.screenshotDir = (dir / "out").string();
        options.storePath = (dir / "store.db").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Parses and runs in one go, returning false with error set if either step fails. The script
    // is named "t.txt", so messages start with that name and the line number. The tests that leave
    // out limit get -1, and FrameLimitStopsEarlyOrRunsOn passes a real one.
    bool runText(const std::string& text, FrontEnd& fe, std::string& error,
                 const ExportedCallbacks& callbacks, int64_t limit = -1) {
        auto script = parseScript(text, "t.txt", error);
        if (!script) return false;
        return runScript(*script, fe, callbacks, options.screenshotDir, limit, error);
    }

    std::filesystem::path dir;
    DesktopOptions options;
    Journal journal;
};

TEST_F(FrontEndTest, ScriptedTouchesKeysAndLifecycleReachTheScene) {
    FrontEnd fe(options);
    ProbeApp app(journal);
    std::string error;
    ASSERT_TRUE(fe.start(app, error)) << error;
    ExportedCallbacks callbacks;
    // The script mixes its time forms on purpose. 50%,25% of 100 by 200 is 50,50; "+5f" counts
    // from the line before, giving frame 15; and 1s is 60 frames. A tap is a press and a release
    // one frame later, hence 120 and 121.
    ASSERT_TRUE(
        runText("10f touch down 50%,25%\n+5f touch up 20,30\n1s key back\n"
                "1s background\n1s foreground\n2s tap 1,2\n",
                fe, error, callbacks))
        << error;
    std::vector<std::string> want = {"down 50,50 @10", "up 20,30 @15",  "key 6 @60",  "background",
                                     "foreground",     "down 1,2 @120", "up 1,2 @121"};
    EXPECT_EQ(journal.lines, want);
    // The run ends with the release of the tap, its last input.
    EXPECT_EQ(fe.frame(), 121u);
}

// What the window hears from the keyboard: typed text and Backspace edit a focused box,
// Return sends it; without a focused box Backspace is the back key.
TEST_F(FrontEndTest, TypedTextBackspaceAndReturnReachAFocusedEditBox) {
    FrontEnd fe(options);
    ProbeApp app(journal);
    std::string error;
    ASSERT_TRUE(fe.start(app, error)) << error;
    // Collects the text at each return, so the test can tell that Return was delivered once and
    // with what content.
    struct Returned : eng::EditBoxDelegate {
        void editBoxReturn(eng::EditBox* box) override { texts.push_back(box->getText()); }
        std::vector<std::string> texts;
    } delegate;
    eng::EditBox* box = eng::EditBox::create(eng::Size(60, 20), "");
    box->setDelegate(&delegate);
    eng::Director::getInstance()->getRunningScene()->addChild(box);
    fe.step();

    // Delivers text the way SDL does, as UTF-8 in a fixed-size event buffer. No frame is stepped,
    // so the edits must show at once.
    auto text = [&](const char* typed) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof e.text.text, "%s", typed);
        fe.handleEvent(e);
    };
    // Sends a press and a release, then steps one frame so that listeners have run before the next
    // check. The repeat flag is set on the press alone, as SDL marks keys that are held down.
    auto key = [&](SDL_Keycode k, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        fe.handleEvent(e);
        e.type = SDL_KEYUP;
        e.key.repeat = 0;
        fe.handleEvent(e);
        fe.step();
    };

    text("12");  // nothing has the focus yet
    EXPECT_EQ(box->getText(), "");
    box->openKeyboard();
    text("12");
    // An e with an acute accent, which takes two bytes in UTF-8, followed by x.
    text("\xC3\xA9x");
    EXPECT_EQ(box->getText(), "12\xC3\xA9x");
    // The first Backspace removes the x and the repeated one removes both bytes of the accented
    // letter. Deleting byte by byte would leave a broken character behind "12".
    key(SDLK_BACKSPACE);
    key(SDLK_BACKSPACE, true);  // held down
    EXPECT_EQ(box->getText(), "12");
    EXPECT_TRUE(journal.lines.empty()) << "Backspace did not go back";
    key(SDLK_RETURN);
    EXPECT_EQ(delegate.texts, std::vector<std::string>{"12"});
    EXPECT_FALSE(box->isEditing());

    // Return has ended the editing, so the same key now leaves the text alone and reaches the
    // scene as key 6.
    key(SDLK_BACKSPACE);
    EXPECT_EQ(box->getText(), "12");
    ASSERT_EQ(journal.lines.size(), 2u);
    // rfind with position 0 tests for a prefix, which leaves the frame number at the end of the
    // entry free.
    EXPECT_EQ(journal.lines[0].rfind("key 35 ", 0), 0u) << "Return is the enter key too";
    EXPECT_EQ(journal.lines[1].rfind("key 6 ", 0), 0u) << journal.lines[1];
    // The delegate is a local declared after fe and app, so it is destroyed before them. Clearing
    // the pointer keeps the box from holding a dangling one.
    box->setDelegate(nullptr);
}

TEST_F(FrontEndTest, FrameLimitStopsEarlyOrRunsOn) {
    FrontEnd fe(options);
    ProbeApp app(journal);
    std::string error;
    ASSERT_TRUE(fe.start(app, error)) << error;
    ExportedCallbacks callbacks;
    // The limit of 50 falls between the two keys: the one at frame 10 is heard, the one at 100 is
    // not. Stopping at the limit still counts as success.
    ASSERT_TRUE(runText("10f key back\n100f key back\n", fe, error, callbacks, 50));
    EXPECT_EQ(journal.lines.size(), 1u);
    EXPECT_EQ(fe.frame(), 50u);
}

TEST_F(FrontEndTest, HostCallbacksRunWithArgumentsAndUnknownOnesStopBeforeTheFirstFrame) {
    FrontEnd fe(options);
    ProbeApp app(journal);
    std::string error;
    ASSERT_TRUE(fe.start(app, error)) << error;
    ExportedCallbacks callbacks;
    std::vector<std::string> got;
    // A callback reports success with an empty string. Any other string stops the script and
    // becomes the error, with the script name and line in front.
    callbacks.add("onReward", [&](const std::vector<std::string>& args) {
        got = args;
        return args.size() == 1 ? std::string() : std::string("expected one amount");
    });
    ASSERT_TRUE(runText("5f host onReward 25\n", fe, error, callbacks)) << error;
    EXPECT_EQ(got, std::vector<std::string>{"25"});

    // The unknown name is on the second line, behind a wait. An unchanged frame count shows that
    // names are checked before the script starts to run, not when their line is reached.
    uint64_t before = fe.frame();
    EXPECT_FALSE(runText("1 wait\n9 host onMystery\n", fe, error, callbacks));
    EXPECT_EQ(error, "t.txt:2: no host callback named \"onMystery\"");
    EXPECT_EQ(fe.frame(), before);

    EXPECT_FALSE(runText("20f host onReward 1 2\n", fe, error, callbacks));
    EXPECT_EQ(error, "t.txt:1: expected one amount");
    EXPECT_FALSE(runText("30f touch move 1,1\n", fe, error, callbacks));
    EXPECT_EQ(error, "t.txt:1: touch move without a touch down");
}

// "draw" makes the frame a screenshot would show, in a run that otherwise draws nothing, and
// writes no file.
TEST_F(FrontEndTest, DrawMakesTheFrameAndWritesNothing) {
    FrontEnd fe(options);
    ProbeApp app(journal);
    std::string error;
    ASSERT_TRUE(fe.start(app, error)) << error;
    ExportedCallbacks callbacks;
    ASSERT_TRUE(runText("3f draw\n", fe, error, callbacks)) << error;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(fe.renderer()->readFramePixels(rgba));
    // Rows run from the top while the scene's y runs up, so scene y 20 is row 180. Pixel (20, 180)
    // is number 18020, and at four bytes each it starts at byte 72080.
    const size_t square = static_cast<size_t>(((200 - 20) * 100 + 20) * 4);
    EXPECT_EQ(std::vector<int>(rgba.begin() + square, rgba.begin() + square + 4),
              (std::vector<int>{255, 0, 0, 255}));
    // Drawing was switched on for that one frame at most, and must be off again afterwards.
    EXPECT_FALSE(fe.renderer()->isFrameDrawingEnabled());
    EXPECT_TRUE(std::filesystem::is_empty(options.screenshotDir));
}

TEST_F(FrontEndTest, ScreenshotShowsTheSceneAndDumpReadsBack) {
    FrontEnd fe(options);
    ProbeApp app(journal);
    std::string error;
    ASSERT_TRUE(fe.start(app, error)) << error;
    ExportedCallbacks callbacks;
    // The dump takes its list of host calls from this source, so the same string has to come back
    // in hostCalls.
    fe.setHostCallSource([] { return std::vector<std::string>{"call one"}; });
    ASSERT_TRUE(runText("3f screenshot shot\n3f dump state\n", fe, error, callbacks)) << error;

    std::ifstream png(std::filesystem::path(options.screenshotDir) / "shot.png", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(png)), {});
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(eng::decodeImage(bytes, rgba, w, h));
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 200);
    // Reads one RGBA pixel, with y counted down from the top row of the image.
    auto at = [&](int x, int y) {
        size_t i = static_cast<size_t>((y * w + x) * 4);
        return std::vector<int>{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    };
    EXPECT_EQ(at(20, 200 - 20), (std::vector<int>{255, 0, 0, 255}));  // the square (y up)
    EXPECT_EQ(at(50, 50), (std::vector<int>{0, 0, 0, 255}));

    std::ifstream in(std::filesystem::path(options.screenshotDir) / "state.json");
    std::stringstream ss;
    ss << in.rdbuf();
    auto d = parseDump(ss.str(), error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->frame, 3u);
    EXPECT_EQ(d->sceneTag, 1);
    ASSERT_TRUE(d->root);
    const DumpedNode* square = d->root->find("square");
    ASSERT_NE(square, nullptr);
    EXPECT_FLOAT_EQ(square->bbox.origin.x, 10);
    EXPECT_EQ(d->hostCalls, std::vector<std::string>{"call one"});
}

TEST_F(FrontEndTest, UnwritableScreenshotFolderStopsTheStartWithAClearMessage) {
    if (::geteuid() == 0) {
        // root writes anywhere; a path under a regular file can never be a folder.
        std::ofstream(dir / "file") << "x";
        options.screenshotDir = (dir / "file" / "shots").string();
    } else {
        // The folder can be read and entered but not written. It stays empty, so TearDown can
        // still remove it through its writable parent.
        std::filesystem::create_directories(dir / "ro");
        ::chmod((dir / "ro").c_str(), 0500);
        options.screenshotDir = (dir / "ro").string();
    }
    FrontEnd fe(options);
    ProbeApp app(journal);
    std::string error;
    EXPECT_FALSE(fe.start(app, error));
    EXPECT_EQ(error, options.screenshotDir + ": folder cannot be written");
}

TEST(FrameTimes, Distribution) {
    EXPECT_EQ(describeFrameTimes({}), "");
    std::vector<double> t;
    // With the values 1 to 100 in order, the expected figures are those at index 50, 95 and 99:
    // 51, 96 and 100. The median is the upper of the two middle values, not their average of 50.5.
    for (int i = 1; i <= 100; ++i)
        t.push_back(i);
    EXPECT_EQ(describeFrameTimes(t),
              "median 51.00 ms, p95 96.00, p99 100.00, max 100.00 over 100 frames");
}

}  // namespace
