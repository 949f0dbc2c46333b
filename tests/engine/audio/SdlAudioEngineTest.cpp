/*
 * Runs the SDL mixer backend against a real tone file without needing a sound card, then checks
 * how the default backend is chosen. The fixture writes the tone, catches log lines and creates
 * the engine, in that order, and takes them down in reverse. The choice tests go through
 * installDefaultAudio instead, steering it by environment variables that have to be set before the
 * call. Each of them ends the shared instance afterwards.
 */
#include "engine/audio/SdlAudioEngine.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"

namespace {

// A mono 16-bit WAV of a quiet tone, seconds long.
void writeWav(const std::string& path, float seconds) {
    const int rate = 22050;
    const auto samples = static_cast<uint32_t>(static_cast<float>(rate) * seconds);
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The size of all that follows this field: 4 for WAVE, 8 + 16 for the format chunk, 8 for the
    // data header, then 2 bytes a sample. Two seconds make 44100 samples, so 36 + 88200 = 88236.
    u32(36 + samples * 2);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i) {
        // A step of 0.1 radian at 22050 samples a second is a tone of about 351 Hz. The value goes
        // through int16_t first because converting a negative floating-point number straight to an
        // unsigned type is undefined.
        u16(static_cast<uint16_t>(static_cast<int16_t>(1000 * std::sin(i * 0.1))));
    }
}

class SdlAudioEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A device that plays into nothing: the mixer runs for real without a sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir = std::filesystem::temp_directory_path() / ("hs_audio_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        tone = (dir / "tone.wav").string();
        writeWav(tone, 2.0f);
        // Set before the engine is created, so lines logged during creation are caught as well.
        eng::setLogSink([this](const std::string& l) { logLines.push_back(l); });
        std::string why;
        audio = eng::SdlAudioEngine::create(&why);
        // A fatal failure here makes gtest skip the test body but still run TearDown, which copes
        // with an empty pointer.
        ASSERT_NE(audio, nullptr) << why;
    }
    void TearDown() override {
        // The engine goes first, while the sink and the sound file it may be using still exist.
        // The sink captures this fixture, so it must be gone before the fixture is.
        audio.reset();
        eng::setLogSink({});
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::string tone;
    std::unique_ptr<eng::SdlAudioEngine> audio;
    std::vector<std::string> logLines;
};

TEST_F(SdlAudioEngineTest, LoopingEffectPlaysUntilStopped) {
    unsigned id = audio->playEffect(tone, true, 1.0f, 0.5f, 0.8f);
    ASSERT_NE(id, 0u);
    EXPECT_GE(audio->channelOf(id), 0);
    // Not looped, but the tone lasts two seconds, far longer than these few calls, so it should
    // still hold its channel at the checks below.
    unsigned other = audio->playEffect(tone, false, 1.0f, 0.0f, 1.0f);
    EXPECT_NE(other, id);
    audio->stopEffect(id);
    // An id that no longer plays has no channel, reported as -1; 0 is a valid channel.
    EXPECT_EQ(audio->channelOf(id), -1);
    EXPECT_GE(audio->channelOf(other), 0);
    audio->unloadEffect(tone);  // stops what still plays it
    EXPECT_EQ(audio->channelOf(other), -1);
}

TEST_F(SdlAudioEngineTest, MusicPlayPauseResumeStop) {
    audio->preloadBackgroundMusic(tone);
    audio->playBackgroundMusic(tone, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->setBackgroundMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.25f);
    audio->stopBackgroundMusic(false);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic(tone, false);  // data kept: plays again
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(SdlAudioEngineTest, MissingAndBrokenFilesPlayNothingAndSayItOnce) {
    std::string broken = (dir / "broken.ogg").string();
    std::ofstream(broken) << "not a sound";
    // Nine failing calls on three names must give three lines. The order checked below is that of
    // the first round, and later rounds stay quiet.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(audio->playEffect("nowhere.ogg", false, 1, 0, 1), 0u);
        EXPECT_EQ(audio->playEffect(broken, false, 1, 0, 1), 0u);
        audio->playBackgroundMusic("nomusic.ogg", true);
    }
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    ASSERT_EQ(logLines.size(), 3u);
    EXPECT_NE(logLines[0].find("nowhere.ogg"), std::string::npos);
    EXPECT_NE(logLines[1].find("broken.ogg"), std::string::npos);
    EXPECT_NE(logLines[2].find("nomusic.ogg"), std::string::npos);
}

TEST(DefaultAudioChoice, DummyDriverSelectsTheSilentBackendAndSaysSo) {
    // The fixture above opens the dummy driver by creating the SDL engine directly. The default
    // choice treats the same setting as a wish for silence.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::string> lines;
    eng::setLogSink([&](const std::string& l) { lines.push_back(l); });
    eng::SimpleAudioEngine* a = eng::installDefaultAudio();
    // The sink refers to the local vector, so it is removed before that goes out of scope.
    eng::setLogSink({});
    EXPECT_STREQ(a->getBackendName(), "silent");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("SDL_AUDIODRIVER is dummy"), std::string::npos);
    eng::SimpleAudioEngine::end();
}

// ALSA pointed at a card that does not exist stands for a machine without a sound card: it
// used to print a burst of raw "ALSA lib ..." lines before the silent fallback.
TEST(DefaultAudioChoice, WithoutASoundCardOneLineSaysSoAndNothingRawReachesStderr) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    // Names a card that is not there, so opening the device fails even on a machine that has
    // sound.
    setenv("ALSA_CARD", "hs_no_such_card", 1);
    std::vector<std::string> lines;
    eng::setLogSink([&](const std::string& l) { lines.push_back(l); });
    ::testing::internal::CaptureStderr();
    eng::SimpleAudioEngine* a = eng::installDefaultAudio();
    std::string raw = ::testing::internal::GetCapturedStderr();
    eng::setLogSink({});
    // Both variables are cleared before the checks, because a failing ASSERT would leave the test
    // early and pass them on to later ones.
    unsetenv("ALSA_CARD");
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_STREQ(a->getBackendName(), "silent");
    EXPECT_EQ(raw, "");
    ASSERT_EQ(lines.size(), 1u);
    // Only the beginning is compared, since the reason after the colon comes from the failed
    // attempt.
    EXPECT_EQ(lines[0].rfind("audio: silent (no sound device could be opened: ", 0), 0u)
        << lines[0];
    eng::SimpleAudioEngine::end();
}

TEST(DefaultAudioChoice, ForcedSilence) {
    // With the variable gone, the argument alone has to bring about the silent backend, and that
    // choice is logged in one line too.
    unsetenv("SDL_AUDIODRIVER");
    std::vector<std::string> lines;
    eng::setLogSink([&](const std::string& l) { lines.push_back(l); });
    EXPECT_STREQ(eng::installDefaultAudio(true)->getBackendName(), "silent");
    eng::setLogSink({});
    EXPECT_EQ(lines.size(), 1u);
    eng::SimpleAudioEngine::end();
}

}  // namespace
