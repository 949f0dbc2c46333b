// The display profile chosen at launch from the frame size: which asset folders are searched,
// at which scale skeletons and TTF labels are built, and which layout class applies.
#pragma once

#include <string>
#include <vector>

struct DisplayProfile {
    std::vector<std::string> searchPaths;  // in search order
    float aspectRatio = 0;                 // frame height / width
    float scaleFactor = 0;                 // base scale * (W / reference width) * extra
    int displayClass = 1;                  // 0 tablet HD, 1 HD, 2 SD, 3 large phone
    bool isTabletDevice = false;
    bool isLargePhone = false;
    std::string tag;  // the profile's name, which launch logs ("" for none)
};

// Frame size in pixels, portrait.
DisplayProfile chooseDisplayProfile(float widthPixels, float heightPixels);

// The aspect bands the layouts switch on.
bool isXAspectRatio(float aspectRatio);
bool isiPadAspectRatio(float aspectRatio);
bool isTrueiPadAspectRatio(float aspectRatio);
