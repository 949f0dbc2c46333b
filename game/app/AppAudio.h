// Music, sound effects, the three sound settings (stored) and the button press feedback. The
// one place that talks to the engine's audio module.
#pragma once

#include <string>

namespace eng {
class Node;
}
class GameApp;

class AppAudio {
  public:
    explicit AppAudio(GameApp& app) : _app(app) {}

    static std::string getBGMFullName(const std::string& name) { return name + ".ogg"; }
    static std::string getSfxFullName(const std::string& name) { return name + ".ogg"; }
    void loadAudio();
    // Ids: 0 stops the music; 1 title; 2..6 the game tracks; 7 the seasonal track.
    void playBGM(int id, bool loop);
    void stopBGM();
    void pauseBGM();
    void resumeBGM();
    void setBGMVolume(float volume);
    // The music id a round begins with (mode, classic rounds played, the last track).
    int chooseRoundMusic(int mode, int classicRoundsPlayed) const;
    void synchSound();
    bool sfxOn() const;
    bool musicOn() const;
    bool notifsOn() const;
    void toggleSfx();
    void toggleMusic();
    void toggleNotifs();
    void setNotifications(bool on);
    void playSfx(const std::string& name);
    void preloadSfx(const std::string& name);
    void unloadSfx(const std::string& name);
    // The press feedback of every button: the press sound and a short scale animation.
    void buttonPressIn(eng::Node* node);
    void buttonPressOut(eng::Node* node);
    void buttonPressInOut(eng::Node* node);

    bool musicPausedByApp = false;  // pauseBGM paused the music; resumeBGM may resume it
    bool notificationsOn = false;   // mirror of the stored setting
    int currentMusic = -1;          // the id playing; -1 after a stop
    int lastGameTrack = -1;         // the last in-round id; -1 when the last music was not one

  private:
    GameApp& _app;
};
