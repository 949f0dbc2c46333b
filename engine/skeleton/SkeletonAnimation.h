// The skeletal-animation node: a skeleton instance with its animation state, advanced by the
// node's per-frame update (so it pauses and resumes with the node) and drawn in the node's
// coordinates. Made from shared skeleton data (which it normally does not own) or from a
// skeleton file and an atlas file.
//
// Typical use:
//   auto* rocket = SkeletonAnimation::createWithData(data);
//   rocket->setSkin("yellow");
//   rocket->setAnimation(0, "release", false);
//   rocket->addAnimation(0, "idle", true);
//   rocket->update(0);  // pose now, so the bounding box is valid before measuring
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonMesh.h"

namespace eng {

class SkeletonAnimation : public Node {
  public:
    // data must stay alive as long as the node unless ownsData, in which case the node
    // deletes it. Null when data is null.
    static SkeletonAnimation* createWithData(const SkeletonData* data, bool ownsData = false);
    // Reads both files (lengths multiplied by scale); the node owns the data. Null (with a
    // log line) when either file is missing or bad.
    static SkeletonAnimation* createWithJsonFile(const std::string& skeletonFile,
                                                 const std::string& atlasFile, float scale = 1);

    SkeletonAnimation();
    bool initWithData(const SkeletonData* data, bool ownsData = false);
    bool initWithJsonFile(const std::string& skeletonFile, const std::string& atlasFile,
                          float scale = 1);

    // ---- Time ---------------------------------------------------------------------------
    // Advances the animation state by dt seconds, applies it and recomputes world
    // transforms. update(0) poses the current animations without advancing them.
    void update(float dt) override;
    void setTimeScale(float scale);
    float getTimeScale() const;

    // ---- Animation tracks -----------------------------------------------------------------
    // Unknown animation names log one line and return null; the tracks stay as they were.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    TrackEntry* getCurrent(int track = 0);
    void clearTracks();
    void clearTrack(int track = 0);
    void setMix(const std::string& from, const std::string& to, float duration);
    // Events of the animations played, as they pass (see AnimationState).
    void setEventListener(SkeletonEventListener listener) {
        _state->setEventListener(std::move(listener));
    }
    AnimationState& getState() { return *_state; }

    // ---- Pose, skins, bones ------------------------------------------------------------------
    // These also recompute world transforms, so bounds and bones are current at once.
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    // False (with a log line, keeping the current skin) when the skin is unknown.
    bool setSkin(const std::string& skinName);
    // Attaches by name; an empty attachment name clears the slot. False when unknown.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);
    void updateWorldTransform();

    // Null (with a log line) when the skeleton has no such bone. Bone positions are in the
    // node's own coordinates.
    Bone* findBone(const std::string& name);
    Slot* findSlot(const std::string& name);
    // A bone's position in world (scene) coordinates; the node's origin when unknown.
    Vec2 getBoneWorldPosition(const std::string& boneName) const;
    Vec2 convertBoneToWorldSpace(const Bone& bone) const;

    Skeleton& getSkeleton() { return *_skeleton; }
    const Skeleton& getSkeleton() const { return *_skeleton; }
    const SkeletonData* getSkeletonData() const { return _data; }

    // ---- Geometry and drawing -------------------------------------------------------------
    // The box around the visible regions and meshes of the current pose, in the parent's
    // coordinates (the node's position, scale and rotation applied).
    Rect getBoundingBox() const override;
    // The same box in the node's own coordinates.
    Rect getSkeletonBounds() const;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    // What the last draw (or buildMesh) produced.
    const SkeletonMesh& getMesh() const { return _mesh; }
    void buildMesh(const AffineTransform& nodeToWorld);

    const char* getDescription() const override { return "SkeletonAnimation"; }

  protected:
    ~SkeletonAnimation() override;

  private:
    const SkeletonData* _data = nullptr;
    bool _ownsData = false;
    std::unique_ptr<Skeleton> _skeleton;
    std::unique_ptr<AnimationState> _state;
    SkeletonMesh _mesh;
};

}  // namespace eng
