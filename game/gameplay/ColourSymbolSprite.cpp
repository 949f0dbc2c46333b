#include "game/gameplay/ColourSymbolSprite.h"

#include "engine/assets/SpriteFrame.h"
#include "engine/scene/Sprite.h"
#include "game/gameplay/ColourSymbols.h"
#include "game/gameplay/GameColours.h"
#include "game/ui/GameSprites.h"

namespace {
constexpr const char* kChild = "symbol";
constexpr const char* kMirrorChild = "symbolMirrored";
const std::string kPrefix = "colourMark", kSuffix = ".png";

std::string frameOf(int colour) {
    return kPrefix + getColourStringForInt(colour, true) + kSuffix;
}

void showMark(eng::Sprite& carrier, const char* name, const std::string& frame, bool on,
              eng::Vec2 at, float height) {
    auto* mark = dynamic_cast<eng::Sprite*>(carrier.getChildByName(name));
    if (!on) {
        if (mark) mark->setVisible(false);
        return;
    }
    if (!mark) {
        mark = makeGameSprite(frame);
        mark->setName(name);
        carrier.addChild(mark, 1);
    } else {
        setGameSpriteFrame(mark, frame);
    }
    const eng::Size size = carrier.getContentSize();
    const float markHeight = mark->getContentSize().height;
    if (markHeight > 0) mark->setScale(height * size.height / markHeight);
    mark->setPosition(at.x * size.width, at.y * size.height);
    mark->setVisible(true);
}
}  // namespace

void showColourSymbolOn(eng::Sprite& carrier, int colour, bool on, ColourSymbolPlace place) {
    const bool shown = on && colour >= 0 && colour <= 5;
    const std::string frame = shown ? frameOf(colour) : std::string();
    // A carrier without a mark still has its (hidden) mark node, so dumps can say "none".
    if (!carrier.getChildByName(kChild)) {
        eng::Sprite* none = eng::Sprite::create();
        none->setName(kChild);
        none->setVisible(false);
        carrier.addChild(none, 1);
        carrier.setCascadeOpacityEnabled(true);
    }
    showMark(carrier, kChild, frame, shown, place.at, place.height);
    showMark(carrier, kMirrorChild, frame, shown && place.paired, {1 - place.at.x, place.at.y},
             place.height);
}

std::string shownSpriteColourSymbol(const eng::Node& carrier) {
    const auto* mark = dynamic_cast<const eng::Sprite*>(carrier.getChildByName(kChild));
    if (!mark || !mark->isVisible() || !mark->getSpriteFrame()) return "";
    const std::string& name = mark->getSpriteFrame()->getName();
    for (int c = 0; c < 6; ++c)
        if (name == frameOf(c)) return colourSymbol(c);
    return "";
}

bool hasColourSymbolSprite(const eng::Node& carrier) {
    return dynamic_cast<const eng::Sprite*>(carrier.getChildByName(kChild)) != nullptr;
}
