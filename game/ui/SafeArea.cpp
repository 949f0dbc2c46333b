#include "game/ui/SafeArea.h"

#include "engine/scene/Director.h"
#include "game/ui/ButtonSet.h"
#include "game/ui/DragArea.h"
#include "game/ui/HitTest.h"

namespace ui {

namespace {
constexpr float kSlack = 0.5f;  // points: rounding of scales and positions

bool onScreen(const eng::Node* node) {
    const eng::Rect box = worldBox(node);
    const eng::Size screen = eng::Director::getInstance()->getVisibleSize();
    return box.getMaxX() > kSlack && box.getMinX() < screen.width - kSlack &&
           box.getMaxY() > kSlack && box.getMinY() < screen.height - kSlack;
}
}  // namespace

eng::Rect safeArea() {
    return eng::Director::getInstance()->getSafeAreaRect();
}

float mirroredInSafeArea(float x) {
    const eng::Rect safe = safeArea();
    return safe.getMinX() + safe.getMaxX() - x;
}

bool insideSafeArea(const eng::Node* node) {
    const eng::Rect box = worldBox(node);
    const eng::Rect safe = safeArea();
    return box.getMinX() >= safe.getMinX() - kSlack && box.getMaxX() <= safe.getMaxX() + kSlack &&
           box.getMinY() >= safe.getMinY() - kSlack && box.getMaxY() <= safe.getMaxY() + kSlack;
}

std::vector<const eng::Node*> buttonsOutsideSafeArea(eng::Node* root) {
    std::vector<const eng::Node*> outside;
    ButtonSet::forEachButtonSet(root, [&](ButtonSet& set) {
        for (const auto& button : set.buttons()) {
            const eng::Node* b = button.get();
            if (isShown(&set) && isShown(b) && onScreen(b) && !insideSafeArea(b))
                outside.push_back(b);
        }
    });
    return outside;
}

std::vector<const eng::Node*> dragAreasOutsideSafeArea(eng::Node* root) {
    const eng::Rect screen(eng::Vec2::ZERO, eng::Director::getInstance()->getVisibleSize());
    std::vector<const eng::Node*> outside;
    for (const eng::Node* area : dragAreasUnder(root)) {
        const eng::Rect box = worldBox(area);
        const bool wholeScreen = box.getMinX() <= screen.getMinX() + kSlack &&
                                 box.getMinY() <= screen.getMinY() + kSlack &&
                                 box.getMaxX() >= screen.getMaxX() - kSlack &&
                                 box.getMaxY() >= screen.getMaxY() - kSlack;
        if (!wholeScreen && onScreen(area) && !insideSafeArea(area)) outside.push_back(area);
    }
    return outside;
}

}  // namespace ui
