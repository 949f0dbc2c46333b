/*
 * Turns a frame size into a DisplayProfile. The height/width ratio, then the pixel height, picks
 * one branch of an if chain, which adds its asset folders and sets the three factors multiplied
 * into scaleFactor at the end. The ratio bands are also exposed as plain tests for layouts.
 */
#include "game/app/DisplayProfile.h"

namespace {
bool within(float v, float lo, float hi) {
    return v >= lo && v <= hi;
}
}  // namespace

bool isXAspectRatio(float a) {
    return a >= 2.16f;
}
bool isiPadAspectRatio(float a) {
    // 1.5 passes here but not as a true iPad; 1.42 falls between the bands and passes neither.
    return within(a, 1.3f, 1.4f) || within(a, 1.45f, 1.6f);
}
bool isTrueiPadAspectRatio(float a) {
    return within(a, 1.3f, 1.4f);
}

DisplayProfile chooseDisplayProfile(float w, float h) {
    DisplayProfile p;
    p.aspectRatio = w > 0 ? h / w : 0;
    p.searchPaths = {"common", "json", "sfx", "fonts", "particles"};
    if (isXAspectRatio(p.aspectRatio)) p.searchPaths.push_back("iphonex");

    const float a = p.aspectRatio;
    float baseScale, referenceWidth, extra;
    // The first match wins, so the high-resolution case of a band precedes its general one:
    // 1080x1920 lands here with 0.75 * 1080/2208 = 0.37, 720x1280 in the next branch with 0.5 *
    // 720/960 * 0.75 = 0.28.
    if (within(a, 1.7f, 1.8f) && h >= 1500) {
        p.searchPaths.push_back("sixplus");
        baseScale = 0.75f, referenceWidth = 2208, extra = 1;
        p.displayClass = 3;
        p.isLargePhone = true;
    } else if (within(a, 1.7f, 1.8f)) {
        p.searchPaths.push_back("hd");
        baseScale = 0.5f, referenceWidth = 960, extra = 0.75f;
        p.displayClass = 1;
        p.tag = "HD";
    } else if (within(a, 1.3f, 1.4f) && h >= 1600) {
        p.searchPaths.push_back("ipadhd");
        baseScale = 1.0f, referenceWidth = 2048, extra = 1;
        p.displayClass = 0;
        p.isTabletDevice = true;
        p.tag = "\niPad-HD\n";
    } else if (within(a, 1.3f, 1.4f)) {
        p.searchPaths.push_back("ipad");
        p.searchPaths.push_back("hd");
        baseScale = 0.5f, referenceWidth = 1024, extra = 1;
        p.displayClass = 1;
        p.isTabletDevice = true;
        p.tag = "\niPad\n";
    } else if (h > 650) {
        // Ratios outside both bands, the tall X ones included, are split by height alone.
        p.searchPaths.push_back("hd");
        p.searchPaths.push_back("retina35");
        baseScale = 0.5f, referenceWidth = 960, extra = 0.75f;
        p.displayClass = 1;
        p.tag = "HD";
    } else {
        p.searchPaths.push_back("sd");
        p.searchPaths.push_back("non169sd");
        baseScale = 0.25f, referenceWidth = 480, extra = 0.75f;
        p.displayClass = 2;
        p.tag = "SD";
    }
    p.scaleFactor = baseScale * (w / referenceWidth) * extra;
    return p;
}
