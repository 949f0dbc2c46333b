#include "desktop/host/DesktopOverlayText.h"

#include "engine/scene/Label.h"
#include "game/app/TextFonts.h"

namespace desktop {

using namespace eng;

namespace {
constexpr float kOutlinePoints = 64;

void fitHeight(Label* label, float height) {
    float h = label->getContentSize().height;
    label->setScale(h > 0 ? height / h : 1);
}
}  // namespace

Label* makeOverlayLabel(const std::string& text, const std::string& lang, float height) {
    Label* label = nullptr;
    TextFont font = textFontFor(lang);
    if (font == TextFont::Bitmap) {
        label = Label::createWithBMFont("text.fnt", text, TextHAlignment::CENTER);
    } else {
        label = Label::createWithTTF(text, ttfFileFor(font), kOutlinePoints, Size::ZERO,
                                     TextHAlignment::CENTER);
    }
    label->setColor(Color3B::WHITE);
    fitHeight(label, height);
    return label;
}

void setOverlayText(Label* label, const std::string& text, float height) {
    if (label->getString() == text) return;
    label->setString(text);
    fitHeight(label, height);
}

}  // namespace desktop
