#include "AppFixture.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Random.h"
#include "engine/scene/Actions.h"
#include "game/app/SaveKeys.h"

namespace {
class AudioTest : public AppTest {
  protected:
    AudioTest() {
        auto rec = std::make_unique<eng::RecordingAudioEngine>();
        audio = rec.get();
        eng::SimpleAudioEngine::setInstance(std::move(rec));
    }
    size_t playedEffects() const {
        size_t n = 0;
        for (const auto& c : audio->calls())
            n += c.op == "playEffect";
        return n;
    }
    eng::RecordingAudioEngine* audio = nullptr;  // owned by SimpleAudioEngine
};
}  // namespace

TEST_F(AudioTest, LaunchPreloadsEveryEffect) {
    launch();
    EXPECT_EQ(audio->preloadedEffects().size(), 21u);
    EXPECT_TRUE(audio->preloadedEffects().count("CNYlaunch3.ogg"));
}

TEST_F(AudioTest, PlayingTheSameMusicAgainDoesNotRestartIt) {
    launch();
    app.playBGM(1, true);
    size_t plays = audio->calls().size();
    app.playBGM(1, true);
    EXPECT_EQ(audio->calls().size(), plays);
    EXPECT_EQ(audio->currentMusic(), "titleLoop.ogg");
    app.stopBGM();
    EXPECT_EQ(app.audio.currentMusic, -1);
    app.playBGM(1, true);
    EXPECT_EQ(audio->currentMusic(), "titleLoop.ogg");
    EXPECT_EQ(app.audio.lastGameTrack, -1);
    app.playBGM(0, true);  // stops without touching the fields
    EXPECT_EQ(app.audio.currentMusic, 1);
    EXPECT_EQ(audio->currentMusic(), "");
    app.playBGM(8, true);
    app.playBGM(-1, true);
    EXPECT_EQ(audio->currentMusic(), "");
}

TEST_F(AudioTest, MusicLoopsOnlyWhenAskedAndAnUnloadedEffectIsGone) {
    launch();
    for (bool loop : {false, true}) {
        app.stopBGM();
        app.playBGM(1, loop);
        EXPECT_EQ(audio->isMusicLooping(), loop);
    }
    app.unloadSfx("coinCollect");
    EXPECT_FALSE(audio->preloadedEffects().count("coinCollect.ogg"));
    EXPECT_EQ(audio->preloadedEffects().size(), 20u);
    app.preloadSfx("coinCollect");
    EXPECT_TRUE(audio->preloadedEffects().count("coinCollect.ogg"));
}

TEST_F(AudioTest, RoundMusicFollowsTheRoundsPlayedAndNeverRepeatsLater) {
    launch();
    EXPECT_EQ(app.chooseRoundMusic(2, 10), 7);
    EXPECT_EQ(app.chooseRoundMusic(0, 0), 2);
    EXPECT_EQ(app.chooseRoundMusic(1, 1), 4);
    eng::sharedRandom().setSeed(5);
    for (int round = 0; round < 50; ++round) {
        int previous = app.audio.lastGameTrack;
        int id = app.chooseRoundMusic(0, 3);
        EXPECT_NE(id, previous);
        EXPECT_GE(id, 2);
        EXPECT_LE(id, 6);
        app.playBGM(id, true);
        EXPECT_EQ(app.audio.lastGameTrack, id);
    }
}

TEST_F(AudioTest, SettingsToggleVolumesButKeepPlaying) {
    launch();
    app.synchSound();
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
    app.toggleSfx();
    app.toggleMusic();
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
    app.playSfx("coinCollect");
    EXPECT_EQ(playedEffects(), 1u);
    EXPECT_FALSE(app.store->hasKey(SaveKeys::kNotifications));
    app.toggleNotifs();
    EXPECT_TRUE(app.notifsOn());
    EXPECT_TRUE(app.audio.notificationsOn);
    EXPECT_EQ(callsNamed("sendFirebaseUserProperty"), 1u);
}

TEST_F(AudioTest, PauseByAppResumesOnlyWhatItPaused) {
    launch();
    app.pauseBGM();  // nothing playing
    EXPECT_FALSE(app.audio.musicPausedByApp);
    app.playBGM(1, true);
    app.pauseBGM();
    EXPECT_TRUE(app.audio.musicPausedByApp);
    EXPECT_TRUE(audio->isMusicPaused());
    app.resumeBGM();
    EXPECT_FALSE(audio->isMusicPaused());
    EXPECT_FALSE(app.audio.musicPausedByApp);
}

TEST_F(AudioTest, ButtonPressInOutReturnsToItsScale) {
    launch();
    eng::Node* n = eng::Node::create();
    eng::Director::getInstance()->getRunningScene()->addChild(n);
    n->setScale(0.5f);
    app.buttonPressInOut(n);
    driver.advance(0.1f);
    EXPECT_FLOAT_EQ(n->getScaleX(), 0.4f);
    driver.advance(0.1f);
    EXPECT_FLOAT_EQ(n->getScaleX(), 0.5f);
    EXPECT_EQ(playedEffects(), 1u);
}

TEST_F(AudioTest, BackgroundPausesAudioAndTheLoopAndForegroundResumes) {
    launch();
    app.playBGM(1, true);
    driver.enterBackground();
    EXPECT_TRUE(audio->isMusicPaused());
    EXPECT_FALSE(eng::Director::getInstance()->isAnimating());
    driver.enterForeground();
    EXPECT_FALSE(audio->isMusicPaused());
    EXPECT_TRUE(eng::Director::getInstance()->isAnimating());
}
