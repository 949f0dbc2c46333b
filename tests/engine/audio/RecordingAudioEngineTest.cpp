/*
 * Checks the audio backend that keeps a list of the calls made to it and tracks enough state to
 * answer queries as if it were playing. Effects are followed by the id playEffect returns, music
 * by its file name. The list can be looked at through calls() or taken away with takeCalls(). Most
 * tests use an engine of their own; the last installs one as the shared instance and ends it
 * again, so that later tests do not inherit it.
 */
#include "engine/audio/RecordingAudioEngine.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using eng::RecordingAudioEngine;

TEST(RecordingAudioEngine, RecordsEveryCallWithItsArguments) {
    RecordingAudioEngine a;
    a.preloadEffect("coin.ogg");
    unsigned id = a.playEffect("coin.ogg", false, 1.0f, -0.5f, 0.25f);
    a.setEffectsVolume(0.0f);
    a.playBackgroundMusic("titleLoop.ogg", true);
    a.setBackgroundMusicVolume(0.5f);
    std::vector<std::string> got;
    for (const auto& c : a.calls())
        got.push_back(c.describe());
    // The id is not fixed by the test; whatever playEffect returned must appear at the end of its
    // line.
    std::vector<std::string> want = {
        "preloadEffect coin.ogg",
        "playEffect coin.ogg loop=0 pitch=1 pan=-0.5 gain=0.25 -> " + std::to_string(id),
        "setEffectsVolume 0",
        "playBackgroundMusic titleLoop.ogg loop=1",
        "setBackgroundMusicVolume 0.5",
    };
    EXPECT_EQ(got, want);
    // Taking the calls hands over all five and leaves the list empty, so this has to come after
    // the comparison above.
    EXPECT_EQ(a.takeCalls().size(), 5u);
    EXPECT_TRUE(a.calls().empty());
}

// Music state as a real backend reports it, step by step.
TEST(RecordingAudioEngine, MusicStateFollowsTheCalls) {
    RecordingAudioEngine a;
    struct Step {
        const char* what;
        std::function<void(RecordingAudioEngine&)> call;
        bool playing;
        const char* current;
    };
    // The steps run on one engine, each starting from the state the one before left. Pause keeps
    // the current track, stop clears it, and the last two steps need that stop: neither pause nor
    // resume may bring a track back.
    const Step steps[] = {
        {"initially", [](auto&) {}, false, ""},
        {"play", [](auto& e) { e.playBackgroundMusic("a.ogg", true); }, true, "a.ogg"},
        {"pause", [](auto& e) { e.pauseBackgroundMusic(); }, false, "a.ogg"},
        {"resume", [](auto& e) { e.resumeBackgroundMusic(); }, true, "a.ogg"},
        {"other track", [](auto& e) { e.playBackgroundMusic("b.ogg", false); }, true, "b.ogg"},
        {"stop", [](auto& e) { e.stopBackgroundMusic(false); }, false, ""},
        {"pause when stopped", [](auto& e) { e.pauseBackgroundMusic(); }, false, ""},
        {"resume when stopped", [](auto& e) { e.resumeBackgroundMusic(); }, false, ""},
    };
    for (const Step& s : steps) {
        s.call(a);
        EXPECT_EQ(a.isBackgroundMusicPlaying(), s.playing) << s.what;
        EXPECT_EQ(a.currentMusic(), s.current) << s.what;
    }
}

TEST(RecordingAudioEngine, EffectsHaveDistinctIdsAndLoopingOnesLive) {
    RecordingAudioEngine a;
    unsigned once = a.playEffect("a.ogg", false, 1, 0, 1);
    unsigned loop1 = a.playEffect("hum.ogg", true, 1, 0, 1);
    unsigned loop2 = a.playEffect("buzz.ogg", true, 1, 0, 1);
    EXPECT_NE(once, 0u);
    EXPECT_NE(once, loop1);
    EXPECT_NE(loop1, loop2);
    EXPECT_FALSE(a.isEffectPlaying(once));  // short effects are over at once
    EXPECT_TRUE(a.isEffectPlaying(loop1));

    // A paused loop counts as not playing but keeps its id, so resuming makes the same id play
    // again.
    a.pauseAllEffects();
    EXPECT_FALSE(a.isEffectPlaying(loop1));
    EXPECT_TRUE(a.isEffectPaused(loop2));
    a.resumeAllEffects();
    EXPECT_TRUE(a.isEffectPlaying(loop2));

    // Unloading a file ends the loop that plays it and leaves loops of other files alone.
    a.unloadEffect("hum.ogg");
    EXPECT_FALSE(a.isEffectPlaying(loop1));
    EXPECT_TRUE(a.isEffectPlaying(loop2));
    a.stopEffect(loop2);
    EXPECT_EQ(a.playingEffectCount(), 0u);
    // An empty name starts nothing and gives 0, the value a started effect must not have.
    EXPECT_EQ(a.playEffect("", false, 1, 0, 1), 0u);
}

TEST(RecordingAudioEngine, VolumesAreClampedButRecordedAsAsked) {
    RecordingAudioEngine a;
    a.setBackgroundMusicVolume(1.5f);
    a.setEffectsVolume(-1.0f);
    EXPECT_FLOAT_EQ(a.getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(a.getEffectsVolume(), 0.0f);
    // The getter gives the clamped 1, while the record keeps the 1.5 that was asked for.
    EXPECT_FLOAT_EQ(a.calls()[0].volume, 1.5f);
}

TEST(SimpleAudioEngineInstance, IsSilentUntilOneIsInstalled) {
    // Drops any instance left by an earlier test, so the next call has to make the default one.
    eng::SimpleAudioEngine::end();
    eng::SimpleAudioEngine* first = eng::SimpleAudioEngine::getInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->getBackendName(), "silent");
    EXPECT_EQ(eng::SimpleAudioEngine::getInstance(), first);

    auto mine = std::make_unique<RecordingAudioEngine>();
    // Taken before the move empties the unique_ptr. It is good only until end() lets the engine
    // go.
    RecordingAudioEngine* raw = mine.get();
    eng::SimpleAudioEngine::setInstance(std::move(mine));
    eng::SimpleAudioEngine::getInstance()->playEffect("x.ogg", false, 1, 0, 1);
    EXPECT_EQ(raw->calls().size(), 1u);
    eng::SimpleAudioEngine::end();
}

}  // namespace
