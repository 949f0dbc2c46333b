// The share picture after a new best: the panel, the logo, a ship (with its mark when marks
// are on), the score and its caption drawn off screen into "sharePic.png" in the writable
// folder, then the host's share sheet. Nothing of the picture joins the visible scene.
#pragma once

#include "engine/base/Ref.h"
#include "game/ui/Layer.h"

class GameScene;

class SharePanel {
  public:
    static constexpr const char* kPictureName = "sharePic.png";

    explicit SharePanel(GameScene& scene);
    // Renders and saves the picture; the share sheet follows 1.0 s later, and only when the
    // picture was saved. Touch comes back at once when it was not.
    void createSharePanel();
    void showShareSheet();

  private:
    GameScene& _scene;
    // On top from the picture to the share sheet: the screen below waits, the back key too.
    eng::RefPtr<ui::Layer> _layer;
};
