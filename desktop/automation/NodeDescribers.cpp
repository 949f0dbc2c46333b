// Dump fields of the engine's node kinds.
#include "desktop/automation/SceneDump.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"

namespace desktop {

using namespace eng;

namespace {

void describeLabel(const Node& node, std::vector<DumpField>& f) {
    const auto* l = dynamic_cast<const Label*>(&node);
    if (!l) return;
    f.push_back({"text", l->getString()});
    f.push_back({"font", l->getFontFile()});
    f.push_back({"ttf", l->isTTF()});
    if (l->hasOutline()) f.push_back({"outline", static_cast<double>(l->getOutlineWidth())});
}

void describeParticles(const Node& node, std::vector<DumpField>& f) {
    const auto* p = dynamic_cast<const ParticleSystem*>(&node);
    if (!p) return;
    f.push_back({"active", p->isActive()});
    f.push_back({"particles", p->getParticleCount()});
}

void describeRenderTexture(const Node& node, std::vector<DumpField>& f) {
    const auto* rt = dynamic_cast<const RenderTexture*>(&node);
    if (!rt) return;
    f.push_back({"pixelsWide", rt->getPixelsWide()});
    f.push_back({"pixelsHigh", rt->getPixelsHigh()});
}

}  // namespace

void describeSprite(const Node& node, std::vector<DumpField>& f) {
    const auto* s = dynamic_cast<const Sprite*>(&node);
    if (!s) return;
    Texture2D* t = s->getTexture();
    f.push_back({"texture", t ? t->getName() : std::string()});
    const Color3B tint = s->getColor();
    f.push_back({"tint", std::to_string(tint.r) + "," + std::to_string(tint.g) + "," +
                             std::to_string(tint.b)});
    if (SpriteFrame* frame = s->getSpriteFrame()) {
        if (!frame->getName().empty()) f.push_back({"frame", frame->getName()});
        const Rect& r = frame->getRect();
        f.push_back({"frameRect", std::to_string(static_cast<int>(r.origin.x)) + "," +
                                      std::to_string(static_cast<int>(r.origin.y)) + "," +
                                      std::to_string(static_cast<int>(r.size.width)) + "," +
                                      std::to_string(static_cast<int>(r.size.height))});
    }
}

void describeSkeleton(const Node& node, std::vector<DumpField>& f) {
    // getCurrent is not const; reading the track does not change it.
    auto* s = const_cast<SkeletonAnimation*>(dynamic_cast<const SkeletonAnimation*>(&node));
    if (!s) return;
    const Skin* skin = s->getSkeleton().getSkin();
    f.push_back({"skin", skin ? skin->name : std::string()});
    const TrackEntry* entry = s->getCurrent(0);
    f.push_back({"animation", entry ? entry->getAnimationName() : std::string()});
    if (entry) f.push_back({"loop", entry->loop});
}

void addEngineDescribers(SceneDump& dump) {
    dump.addDescriber("Sprite", describeSprite);
    dump.addDescriber("Label", describeLabel);
    dump.addDescriber("ParticleSystem", describeParticles);
    dump.addDescriber("ParticleSystemQuad", describeParticles);
    dump.addDescriber("SkeletonAnimation", describeSkeleton);
    dump.addDescriber("RenderTexture", describeRenderTexture);
}

}  // namespace desktop
