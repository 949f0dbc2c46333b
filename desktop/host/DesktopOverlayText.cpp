#include "desktop/host/DesktopOverlayText.h"

#include "engine/scene/Label.h"

namespace desktop {

using namespace eng;

namespace {
constexpr float kOutlinePoints = 64;

void fitHeight(Label* label, float height) {
    float h = label->getContentSize().height;
    label->setScale(h > 0 ? height / h : 1);
}
}  // namespace

bool needsOutlineFont(const std::string& lang) {
    for (const char* code : {"ru", "ja", "ko", "zh-CN", "zh", "zh-TW", "zh-rCN", "zh-rTW"})
        if (lang == code) return true;
    return false;
}

Label* makeOverlayLabel(const std::string& text, const std::string& lang, float height) {
    Label* label = nullptr;
    if (needsOutlineFont(lang)) {
        const char* font = lang == "ja" ? "MTLmr3m.ttf" : "cjk.otf";
        label =
            Label::createWithTTF(text, font, kOutlinePoints, Size::ZERO, TextHAlignment::CENTER);
    } else {
        label = Label::createWithBMFont("text.fnt", text, TextHAlignment::CENTER);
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
