// The settings tabs and the credits picture that drop from the top of the title. Three states:
// closed (tabs up, logo idle), settings (tabs down, logo hidden) and credits (only the credits
// tab down, at the left, with the picture beside it). Every change stops the moves running and
// starts from where the tabs are, so a change in the middle of another never strands a tab.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "game/title/PressStyle.h"
#include "game/ui/Layer.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng
class TitleScene;

class TitleSettings {
  public:
    explicit TitleSettings(TitleScene& scene) : _scene(scene) {}

    void buildSettingsTabs();
    void syncTabGraphics();
    void showSettings();
    void hideSettings();
    void showCredits();
    void hideCredits();
    void hideCreditsToLogo();
    // Whatever is open closes, the settings button springing back out.
    void closeAll();
    // How a press on the settings button or a tab plays; none for another tag.
    std::optional<PressStyle> pressStyle(int tag) const;
    // A press on the settings button or a tab; false when the button is not one of these.
    bool press(eng::Node* button);
    // The tabs hang over whatever opens after them: their layers go back on top.
    void keepOnTop();

    std::vector<eng::Sprite*> settingsTabs;  // slot order
    eng::Sprite* creditsPanel = nullptr;
    bool settingsOpen = false;
    bool creditsOpen = false;
    float tabTopY = 0;
    // One tab's width and the first slot's centre x; where the credits show.
    float tabWidth = 0;
    float firstTabX = 0;
    eng::Vec2 creditsShownAt;
    // On the stack while the tabs are down (settings or credits), and while the credits show.
    eng::RefPtr<ui::Layer> layer;
    eng::RefPtr<ui::Layer> creditsLayer;

  private:
    void buildCreditsPanel();
    // Where a tab rests: its top edge at tabTopY (down), or a tab's height above the screen's
    // top (up).
    eng::Vec2 tabRest(size_t slot, bool down) const;
    // Where the credits tab rests while the credits show: at the left, beside the picture.
    eng::Vec2 creditsTabAside() const;
    void moveTab(size_t slot, float delay, bool down);
    void hideCreditsPanel();
    void pressTab(int tag);
    // Puts the two layers on the stack or takes them off as the open flags say.
    void syncLayers();

    TitleScene& _scene;
};
