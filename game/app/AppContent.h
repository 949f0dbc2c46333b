// Content every scene shares: the skeleton data cache (parsed once per file, never freed), the
// label for the launched language, and the tiled background.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {
class Atlas;
class Label;
class Node;
class SkeletonAnimation;
class SkeletonData;
}  // namespace eng
class GameApp;

class AppContent {
  public:
    explicit AppContent(GameApp& app) : _app(app) {}

    // Parsed once per file at the app's scaleFactor and shared by every node; never null (a
    // missing or bad file gives an empty skeleton).
    const eng::SkeletonData* getSkeletonData(const std::string& skeletonFile,
                                             const std::string& atlasFile);
    // A node of the shared data with "spine.atlas".
    eng::SkeletonAnimation* createSkeleton(const std::string& skeletonFile);
    void preloadSpineAnimations();
    void decodeTitleSheetsAhead();
    void decodeLogoPagesAhead();
    eng::Label* getAsianLabel(const std::string& text);
    // The localised-text label: TTF for languages that need it, else the bitmap font.
    eng::Label* createTextLabel(const std::string& text);
    void createTiledBG(eng::Node* parent, const eng::Size& size, const std::string& frameName,
                       uint8_t opacity);

    // By skeleton file name, in the order first asked for; the data lives for the process.
    std::vector<std::pair<std::string, const eng::SkeletonData*>> skeletonCache;

  private:
    GameApp& _app;
    std::map<std::string, std::shared_ptr<const eng::Atlas>> _atlases;
};
