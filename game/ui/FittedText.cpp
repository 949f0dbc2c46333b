#include "game/ui/FittedText.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LineBreaks.h"
#include "game/ui/KitHost.h"
#include "game/ui/Layout.h"

namespace ui {

namespace {

// The floor in the units the label is sized in.
float floorIn(float pointsPerUnit) {
    return minTextLineHeight() / (pointsPerUnit > 0 ? pointsPerUnit : 1);
}

// One line's height at the label's current scale.
float lineHeightOf(const eng::Label* label) {
    const float lines = static_cast<float>(std::max(1, label->getStringNumLines()));
    return label->getBoundingBox().size.height / lines;
}

}  // namespace

float minTextLineHeight() {
    return kMinLinePerWidth * eng::Director::getInstance()->getVisibleSize().width;
}

void fitText(eng::Label* label, float height, float maxWidth, float pointsPerUnit) {
    const float floor = floorIn(pointsPerUnit);
    label->setMaxLineWidth(0);
    label->setScale(1);
    fitWithin(label, std::max(height, floor), maxWidth);
    const float line = lineHeightOf(label);
    if (line <= 0 || line >= floor * 0.999f) return;
    // Too wide for one readable line: lines at the floor, wrapped at the width where the text
    // may break; a single word stays whole, wider than asked, for its layout to make room.
    const float scale = label->getScaleY() * floor / line;
    if (maxWidth > 0 && eng::text::mayBreak(label->getString())) {
        label->setAlignment(eng::TextHAlignment::CENTER);
        label->setMaxLineWidth(maxWidth / scale);
    }
    label->setScale(scale);
}

eng::Label* fittedLabel(KitHost& app, const std::string& text, float height, float maxWidth,
                        float pointsPerUnit) {
    eng::Label* label = app.createTextLabel(text);
    fitText(label, height, maxWidth, pointsPerUnit);
    return label;
}

void refitText(eng::Label* label, const std::string& text, float height, float maxWidth,
               float pointsPerUnit) {
    label->setString(text);
    fitText(label, height, maxWidth, pointsPerUnit);
}

eng::Label* wrappedLabel(KitHost& app, const std::string& text, float lineHeight, float lineWidth,
                         float maxHeight, float pointsPerUnit) {
    // A line's height is measured on two capitals, so every text of one size shares one scale.
    eng::Label* label = app.createTextLabel("PH");
    const float oneLine = label->getContentSize().height;
    if (oneLine <= 0 || lineHeight <= 0 || lineWidth <= 0) {
        label->setString(text);
        return label;
    }
    label->setAlignment(eng::TextHAlignment::CENTER);
    label->setString(text);
    const float floorScale = floorIn(pointsPerUnit) / oneLine;
    float scale = std::max(lineHeight / oneLine, floorScale);
    for (int pass = 0; pass < 6; ++pass) {
        label->setMaxLineWidth(lineWidth / scale);
        const float high = label->getContentSize().height * scale;
        if (maxHeight <= 0 || high <= maxHeight * 1.001f || scale <= floorScale) break;
        scale = std::max(scale * maxHeight / high, floorScale);
    }
    label->setScale(scale);
    return label;
}

}  // namespace ui
