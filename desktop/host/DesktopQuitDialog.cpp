#include "desktop/host/DesktopQuitDialog.h"

#include "desktop/host/DesktopGameCalls.h"
#include "desktop/host/DesktopOverlayText.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "game/ui/ButtonSet.h"
#include "game/ui/HitTest.h"
#include "game/ui/SafeArea.h"

namespace desktop {

using namespace eng;

Node* DesktopQuitDialog::addButton(Node* parent, const Rect& area, const std::string& text,
                                   const Color4B& colour) {
    auto* back = LayerColor::create(colour, area.size.width, area.size.height);
    back->setPosition(area.origin);
    Label* label = makeOverlayLabel(text, _lang, area.size.height * 0.5f);
    label->setPosition(area.size.width / 2, area.size.height / 2);
    float w = label->getBoundingBox().size.width;
    if (w > area.size.width * 0.9f) label->setScale(label->getScale() * area.size.width * 0.9f / w);
    back->addChild(label);
    parent->addChild(back);
    return back;
}

DesktopQuitDialog::DesktopQuitDialog(std::string lang, TextSource text)
    : _lang(std::move(lang)), _text(std::move(text)) {}

DesktopQuitDialog::~DesktopQuitDialog() {
    dismiss();
}

void DesktopQuitDialog::show() {
    if (isShown()) return;
    Director* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    if (!scene) {
        log("quit: no scene to ask over");
        return;
    }
    Size size = director->getVisibleSize();
    auto* veil = LayerColor::create(Color4B(0, 0, 0, 190), size.width, size.height);
    // The veil covers the screen; the question and its answers stand across the safe area.
    const Rect safe = ui::safeArea();
    const float across = safe.size.width;
    Label* question = makeOverlayLabel(_text("HOST_QUIT_QUESTION"), _lang, size.height * 0.05f);
    // A long question takes more lines at the same size rather than leave the narrow screens.
    if (question->getBoundingBox().size.width > 0.9f * across)
        question->setMaxLineWidth(0.9f * across / question->getScale());
    question->setPosition(safe.getMinX() + across * 0.5f, size.height * 0.56f);
    veil->addChild(question);
    // Two buttons of fixed size, so that short and long answers are as easy to hit.
    Size button(across * 0.36f, size.height * 0.08f);
    Rect yesArea(Vec2(safe.getMinX() + across * 0.3f - button.width / 2, size.height * 0.42f),
                 button);
    Rect noArea(Vec2(safe.getMinX() + across * 0.7f - button.width / 2, size.height * 0.42f),
                button);
    _yes = addButton(veil, yesArea, _text("HOST_QUIT_YES"), Color4B(40, 140, 60, 255));
    _no = addButton(veil, noArea, _text("HOST_QUIT_NO"), Color4B(150, 50, 50, 255));
    // In front of everything the game shows, and claiming every touch, so none reaches the game.
    ui::ButtonSet* answers = ui::ButtonSet::create(veil, 1);
    answers->add(_yes, kYesTag)
        .add(_no, kNoTag)
        .withFeedback(ui::Feedback::None)  // the host's dialog, not the game's: no game sound
        .claimEveryTouch(true)
        .onPress([this](int tag) { answer(tag == kYesTag); });
    _modal.show(veil, kOverlayTag, [this](KeyCode key) { onKeyReleased(key); });
    log("quit: asking for confirmation");
}

void DesktopQuitDialog::dismiss() {
    _modal.dismiss();
    _yes = _no = nullptr;
}

void DesktopQuitDialog::answer(bool quit) {
    dismiss();
    if (!quit) {
        log("quit: cancelled");
        return;
    }
    log("quit: confirmed");
    callGame(std::string(kActivityCallback) + "JNIQuit");
}

void DesktopQuitDialog::onKeyReleased(KeyCode key) {
    if (key == KeyCode::ENTER) answer(true);
    if (key == KeyCode::BACK) answer(false);
}

Rect DesktopQuitDialog::yesArea() const {
    return isShown() && _yes ? ui::worldBox(_yes) : Rect();
}

Rect DesktopQuitDialog::noArea() const {
    return isShown() && _no ? ui::worldBox(_no) : Rect();
}

}  // namespace desktop
