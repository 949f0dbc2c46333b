#include "game/ui/FittedText.h"

#include "engine/scene/Label.h"
#include "game/app/GameApp.h"
#include "game/ui/Layout.h"

namespace ui {

eng::Label* fittedLabel(GameApp& app, const std::string& text, float height, float maxWidth) {
    eng::Label* label = app.createTextLabel(text);
    fitWithin(label, height, maxWidth);
    return label;
}

void refitText(eng::Label* label, const std::string& text, float height, float maxWidth) {
    label->setString(text);
    label->setScale(1);
    fitWithin(label, height, maxWidth);
}

eng::Label* wrappedLabel(GameApp& app, const std::string& text, float height, float wrapWidth) {
    eng::Label* label = app.createTextLabel(text);
    if (height <= 0 || wrapWidth <= 0) return label;
    // The scale decides how many lines the wrap width holds, and the lines decide the scale:
    // a few rounds settle both.
    float scale = 1;
    for (int round = 0; round < 6; ++round) {
        label->setMaxLineWidth(wrapWidth / scale);
        const float h = label->getContentSize().height;
        if (h <= 0) break;
        scale = height / h;
    }
    label->setMaxLineWidth(wrapWidth / scale);
    label->setScale(1);
    fitWithin(label, height, wrapWidth);
    return label;
}

}  // namespace ui
