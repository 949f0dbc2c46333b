// An off-screen picture: nodes are drawn into a texture of a fixed pixel size, which can then
// be saved as an image file or shown like a sprite (the node draws its texture over its
// content size).
//
//     auto* rt = RenderTexture::create(w, h);
//     rt->setVirtualViewport(panelLowerLeft, {0, 0, winW, winH}, {0, 0, winWpx, winHpx});
//     rt->beginWithClear(0, 0, 0, 0);
//     rt->render(panel);   // each node with its subtree, where it stands in the world
//     rt->render(label);
//     rt->end();
//     rt->saveToFile("picture.png", true);   // into the writable folder
//
// Drawing goes through the director's renderer. Without one that can draw into textures the
// picture stays as it was (transparent at first) and one line says so; saving still works.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace eng {

class Renderer;
class Texture2D;

class RenderTexture : public Node {
  public:
    // width x height pixels of transparent RGBA. Null when a side is not positive or too big.
    static RenderTexture* create(int width, int height);
    bool initWithWidthAndHeight(int width, int height);

    // Chooses the world rectangle the picture shows: its lower-left pixel sits at world point
    // rtBegin, and fullViewport / fullRect gives the pixels per point. The default shows the
    // world from the origin at the director's content scale.
    void setVirtualViewport(const Vec2& rtBegin, const Rect& fullRect, const Rect& fullViewport);
    Rect getWorldRect() const;

    // begin/end bracket render calls; they do not nest on the same render texture.
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    // Fills the picture (0..1 components); between begin and end, or alone.
    void clear(float r, float g, float b, float a);
    // Draws `node` and its subtree into the picture, with the node's world transform.
    void render(Node* node);
    void end();

    // Relative names go into the writable folder; the extension picks PNG or JPEG. isRGBA
    // false drops alpha. The callback, when given, runs once the file is written, with its
    // full path. Returns false (one log line) when the file cannot be written.
    bool saveToFile(const std::string& fileName, bool isRGBA = true,
                    std::function<void(RenderTexture*, const std::string&)> callback = nullptr);
    // The full path saveToFile would write for fileName.
    static std::string fullPathFor(const std::string& fileName);

    Texture2D* getTexture() const { return _texture.get(); }
    int getPixelsWide() const;
    int getPixelsHigh() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    const char* getDescription() const override { return "RenderTexture"; }

  private:
    // The renderer to draw with, or null (logging the reason once).
    Renderer* targetRenderer();

    RefPtr<Texture2D> _texture;
    Renderer* _active = nullptr;  // set between a successful begin and end
    bool _drawing = false;
    bool _hasViewport = false;
    Rect _viewportWorld;  // valid when _hasViewport
};

}  // namespace eng
