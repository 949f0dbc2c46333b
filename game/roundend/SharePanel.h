// The share picture after a new best: the panel, a ship, the score and its caption drawn off
// screen into "sharePic.png" in the writable folder, then the host's share sheet. Nothing of
// the picture joins the visible scene.
#pragma once

class GameScene;

class SharePanel {
  public:
    static constexpr const char* kPictureName = "sharePic.png";

    explicit SharePanel(GameScene& scene) : _scene(scene) {}
    // Renders and saves the picture; the share sheet follows 1.0 s later, and only when the
    // picture was saved. Touch comes back at once when it was not.
    void createSharePanel();
    void showShareSheet();

  private:
    GameScene& _scene;
};
