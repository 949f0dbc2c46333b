// The colour marks' switch, the last of the settings tabs. A round reads the switch as it
// builds its nodes; on the title it takes effect at once, on the ship menu's rockets: they
// wear the game's colours and are the round's own skeletons, so they carry their colour's
// mark as they will in play. Nothing else on the title says something by colour alone: the
// mode buttons are labelled, the tabs' "off" art has its slash, the logo and backgrounds are
// decoration, and a locked ship's grey is no game colour (it wears no mark, which sets it
// further apart from the coloured ones).
#pragma once

class TitleScene;

class TitleMarksSwitch {
  public:
    static constexpr const char* kOnFrame = "TITLEmarksTab.png";
    static constexpr const char* kOffFrame = "TITLEmarksTabOff.png";

    explicit TitleMarksSwitch(TitleScene& scene) : _scene(scene) {}

    bool on() const;
    // Flips the stored switch and shows the new state on the title.
    void toggle();
    // Every node on the title that can carry a mark shows it as the store says.
    void apply();

  private:
    TitleScene& _scene;
};
