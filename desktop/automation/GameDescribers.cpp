// Dump fields of the game's own node kinds.
#include "desktop/automation/SceneDump.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/gameplay/ColourSymbolSlot.h"
#include "game/gameplay/ColourSymbolSprite.h"

namespace desktop {

namespace {

// "symbol" is the mark the node draws, read from its skeleton rather than worked out from its
// colour, so automation can check one against the other.
void describeMarked(const eng::Node& node, std::vector<DumpField>& f) {
    describeSkeleton(node, f);
    const auto* s = dynamic_cast<const eng::SkeletonAnimation*>(&node);
    if (s && hasColourSymbolSlot(*s)) f.push_back({"symbol", shownColourSymbol(*s)});
}

// A pad or tutorial picture that has been given a mark lists it; other sprites do not.
void describeMarkedSprite(const eng::Node& node, std::vector<DumpField>& f) {
    describeSprite(node, f);
    if (hasColourSymbolSprite(node)) f.push_back({"symbol", shownSpriteColourSymbol(node)});
}

}  // namespace

void addGameDescribers(SceneDump& dump) {
    dump.addDescriber("HSAsteroid", describeMarked);
    dump.addDescriber("HSRocket", describeMarked);
    // The bottom rockets are plain skeletal nodes made from the same files.
    dump.addDescriber("SkeletonAnimation", describeMarked);
    dump.addDescriber("Sprite", describeMarkedSprite);
}

}  // namespace desktop
