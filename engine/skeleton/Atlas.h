// Texture atlases in the text format skeleton editors and sprite packers export: pages (one
// image each) holding named regions. Both the classic fixed-order layout ("xy:", "size:",
// "orig:", "offset:") and the newer indented key:value layout ("bounds:", "offsets:") are read.
//
// An atlas is read once and shared, read-only, by every skeleton made from it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace eng {

enum class AtlasFormat { Alpha, Intensity, LuminanceAlpha, RGB565, RGBA4444, RGB888, RGBA8888 };
enum class AtlasFilter {
    Nearest,
    Linear,
    MipMap,
    MipMapNearestNearest,
    MipMapLinearNearest,
    MipMapNearestLinear,
    MipMapLinearLinear
};
enum class AtlasWrap { ClampToEdge, Repeat };

struct AtlasPage {
    std::string name;  // image file name, relative to the atlas's folder
    int width = 0;     // pixels; 0 until known (the newer layout may omit it)
    int height = 0;
    AtlasFormat format = AtlasFormat::RGBA8888;
    AtlasFilter minFilter = AtlasFilter::Nearest;
    AtlasFilter magFilter = AtlasFilter::Nearest;
    AtlasWrap wrapU = AtlasWrap::ClampToEdge;
    AtlasWrap wrapV = AtlasWrap::ClampToEdge;
    bool premultipliedAlpha = false;
    RefPtr<Texture2D>
        texture;  // null when the atlas was read from text only or the image is missing
};

struct AtlasRegion {
    std::string name;
    int page = 0;  // index into Atlas::getPages()
    // Packed rectangle in the page, top-left origin, in the image's own (unrotated) orientation.
    int x = 0, y = 0, width = 0, height = 0;
    // The untrimmed image size and where the packed pixels sit in it (from left and bottom).
    int originalWidth = 0, originalHeight = 0;
    int offsetX = 0, offsetY = 0;
    // Counter-clockwise turn of the image in the page: 0, 90, 180 or 270. At 90 and 270 the
    // region covers height x width pixels of the page.
    int degrees = 0;
    int index = -1;  // frame number of numbered images, -1 when none

    // Page texture coordinates (0..1, v down) of a point of the packed image given as
    // fractions s (left to right) and t (top to bottom).
    void mapUV(const AtlasPage& page, float s, float t, float& u, float& v) const;
};

class Atlas {
  public:
    // Reads the atlas text; on bad input logs one line naming `fileName` and returns null.
    // No textures are loaded.
    static std::shared_ptr<Atlas> createFromText(std::string_view text,
                                                 const std::string& fileName);
    // Reads the file through the search paths and loads the page images through the texture
    // cache (a missing image logs and leaves that page untextured). Null when the atlas file is
    // missing or malformed.
    static std::shared_ptr<Atlas> createFromFile(const std::string& fileName);

    const std::vector<AtlasPage>& getPages() const { return _pages; }
    const std::vector<AtlasRegion>& getRegions() const { return _regions; }
    // The first region of that name, or null.
    const AtlasRegion* findRegion(std::string_view name) const;
    const AtlasPage& getPage(const AtlasRegion& region) const { return _pages[region.page]; }
    const std::string& getFileName() const { return _fileName; }

  private:
    friend class AtlasReader;
    void buildIndex();
    void loadTextures();

    std::string _fileName;
    std::vector<AtlasPage> _pages;
    std::vector<AtlasRegion> _regions;
    // Open-addressing table of region indices by name (-1: empty), a power of two long; a
    // repeated name keeps its first region. Skeleton reads look up every attachment's image.
    std::vector<int> _byName;
};

}  // namespace eng
