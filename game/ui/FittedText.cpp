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

}  // namespace ui
