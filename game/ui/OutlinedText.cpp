#include "game/ui/OutlinedText.h"

#include <algorithm>

#include "engine/scene/Label.h"
#include "game/ui/KitHost.h"

namespace ui {

namespace {
constexpr int kOutlineTag = 0x0071;     // the copies, found again when the text changes
constexpr float kOutlineShare = 0.06f;  // of a line's height
}  // namespace

void outlineText(KitHost& app, eng::Label* label, eng::Color3B ink) {
    while (eng::Node* old = label->getChildByTag(kOutlineTag))
        old->removeFromParent();
    const eng::Size own = label->getContentSize();
    const float lines = static_cast<float>(std::max(1, label->getStringNumLines()));
    const float d = kOutlineShare * own.height / lines;
    constexpr float kDiagonal = 0.7071f;
    const eng::Vec2 offsets[] = {{d, 0},
                                 {-d, 0},
                                 {0, d},
                                 {0, -d},
                                 {kDiagonal * d, kDiagonal * d},
                                 {-kDiagonal * d, kDiagonal * d},
                                 {kDiagonal * d, -kDiagonal * d},
                                 {-kDiagonal * d, -kDiagonal * d}};
    for (const eng::Vec2& at : offsets) {
        eng::Label* copy = app.createTextLabel(label->getString());
        copy->setAlignment(label->getHorizontalAlignment());
        copy->setMaxLineWidth(label->getMaxLineWidth());
        copy->setColor(ink);
        copy->setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
        copy->setPosition(at + eng::Vec2(0.5f * (own.width - copy->getContentSize().width),
                                         0.5f * (own.height - copy->getContentSize().height)));
        label->addChild(copy, -1, kOutlineTag);
    }
}

}  // namespace ui
