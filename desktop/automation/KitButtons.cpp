#include "desktop/automation/KitButtons.h"

#include "engine/assets/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/ui/ButtonSet.h"
#include "game/ui/HitTest.h"

namespace desktop {

using namespace eng;

namespace {

std::string frameName(const Node* node) {
    const auto* sprite = dynamic_cast<const Sprite*>(node);
    const SpriteFrame* frame = sprite ? sprite->getSpriteFrame() : nullptr;
    return frame ? frame->getName() : std::string();
}

bool matches(const Node* node, const TapTarget& t) {
    return t.by == TapTarget::By::Tag ? node->getTag() == t.tag : frameName(node) == t.frame;
}

Vec2 centre(const Node* node) {
    Rect r = ui::worldBox(node);
    return {r.getMidX(), r.getMidY()};
}

const Node* firstShownInTree(const Node* node, const TapTarget& t) {
    for (const Node* child : node->getChildren()) {
        if (!child->isVisible()) continue;
        if (matches(child, t)) return child;
        if (const Node* found = firstShownInTree(child, t)) return found;
    }
    return nullptr;
}

}  // namespace

std::vector<KitButton> listKitButtons(Node* root) {
    std::vector<KitButton> out;
    ui::ButtonSet::forEachButtonSet(root, [&](ui::ButtonSet& set) {
        bool setShown = ui::isShown(&set);
        for (const RefPtr<Node>& b : set.buttons()) {
            KitButton k;
            k.node = b.get();
            k.tag = b->getTag();
            k.name = b->getName();
            k.frame = frameName(b.get());
            k.worldRect = ui::worldBox(b.get());
            k.shown = setShown && ui::isShown(b.get()) && b->getParent() != nullptr;
            // A set under a layer that keeps touches from it takes nothing, whatever its lock
            // says.
            const bool onTop = !set.layer() || set.layer()->takesTouches();
            k.armed = set.isArmed() && onTop && k.tag != Node::INVALID_TAG;
            out.push_back(std::move(k));
        }
    });
    return out;
}

std::string TapTarget::describe() const {
    return by == By::Tag ? "tag:" + std::to_string(tag) : "frame:" + frame;
}

std::optional<Vec2> findTapPoint(Node* root, const TapTarget& target) {
    if (!root) return std::nullopt;
    // A shown button parked off the screen (on a panel slid away) loses to one a finger could
    // reach: the popup's tick over a menu that keeps another tick below the screen.
    const std::vector<KitButton> buttons = listKitButtons(root);
    const Size win = Director::getInstance()->getWinSize();
    const Rect screen(Vec2::ZERO, win);
    for (const KitButton& b : buttons) {
        if (b.shown && matches(b.node, target) && screen.containsPoint(centre(b.node)))
            return centre(b.node);
    }
    for (const KitButton& b : buttons) {
        if (b.shown && matches(b.node, target)) return centre(b.node);
    }
    if (const Node* node = firstShownInTree(root, target)) return centre(node);
    return std::nullopt;
}

}  // namespace desktop
