// skeleton-viewer SKELETON.json ATLAS.atlas [--scale S] [--skin NAME]
//                 [--pose ANIMATION --time T] [--png FILE] [--size WxH]
//
// Prints the skeleton's pose as JSON (bounds after constraints, bone world transforms,
// slots, skins, constraints, animations) and, with --png, renders that pose headless.
// Exit status: 0 good, 1 the files did not read or the pose is unknown, 2 bad arguments.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonMesh.h"
#include "tools/skeleton-viewer/SkeletonReport.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: skeleton-viewer SKELETON.json ATLAS.atlas [--scale S] [--skin NAME]\n"
                 "       [--pose ANIMATION --time T] [--png FILE] [--size WxH]\n");
    return 2;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string baseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Draws the pose centred in a frame of w x h pixels, the bounds filling 90% of it.
bool render(const eng::Skeleton& skeleton, const std::string& file, int w, int h) {
    auto renderer = eng::SdlRenderer::createHeadless(w, h);
    if (!renderer) return false;
    eng::Rect b;
    if (!skeleton.getBounds(b) || b.size.width <= 0 || b.size.height <= 0)
        b = eng::Rect(-50, -50, 100, 100);
    float scale = std::max(b.size.width / (0.9f * w), b.size.height / (0.9f * h));
    float worldW = w * scale, worldH = h * scale;
    float cx = b.origin.x + b.size.width / 2, cy = b.origin.y + b.size.height / 2;
    renderer->setWorldRect(eng::Rect(cx - worldW / 2, cy - worldH / 2, worldW, worldH));
    eng::SkeletonMesh mesh;
    mesh.reserveFor(skeleton.getData());
    mesh.build(skeleton, eng::AffineTransform::IDENTITY, eng::Color4F());
    renderer->beginFrame(eng::Color4B(48, 48, 56, 255));
    mesh.draw(*renderer);
    renderer->endFrame();
    return renderer->saveFrame(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    std::string skeletonPath = argv[1], atlasPath = argv[2], png;
    tools::PoseRequest request;
    float scale = 1;
    int width = 512, height = 512;
    for (int i = 3; i < argc; ++i) {
        std::string arg = argv[i];
        bool more = i + 1 < argc;
        if (arg == "--pose" && more) {
            request.animation = argv[++i];
        } else if (arg == "--time" && more) {
            request.time = std::strtof(argv[++i], nullptr);
        } else if (arg == "--skin" && more) {
            request.skin = argv[++i];
        } else if (arg == "--scale" && more) {
            scale = std::strtof(argv[++i], nullptr);
            if (!(scale > 0)) return usage();
        } else if (arg == "--png" && more) {
            png = argv[++i];
        } else if (arg == "--size" && more) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width <= 0 ||
                height <= 0 || width > 8192 || height > 8192)
                return usage();
        } else {
            return usage();
        }
    }
    // Reader messages go to stderr so the JSON on stdout stays clean.
    eng::setLogSink([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    eng::FileUtils::getInstance()->setSearchPaths({folderOf(atlasPath), folderOf(skeletonPath)});
    auto atlas = eng::Atlas::createFromFile(baseName(atlasPath));
    if (!atlas) return 1;
    eng::SkeletonJson reader(atlas);
    reader.setScale(scale);
    auto data = reader.readSkeletonDataFile(baseName(skeletonPath));
    if (!data) return 1;
    eng::Skeleton skeleton(*data);
    std::string error;
    if (!tools::pose(skeleton, request, error)) {
        std::fprintf(stderr, "skeleton %s: %s\n", skeletonPath.c_str(), error.c_str());
        return 1;
    }
    std::fputs(tools::reportJson(skeleton, request).c_str(), stdout);
    if (!png.empty() && !render(skeleton, png, width, height)) return 1;
    return 0;
}
