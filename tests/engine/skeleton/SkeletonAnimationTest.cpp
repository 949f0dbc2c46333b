// The skeletal-animation node in a running scene: bounds, bones, time, drawing, files.
#include <gtest/gtest.h>

#include "engine/assets/FileUtils.h"
#include "engine/base/Ref.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/engine/skeleton/SkeletonTestSupport.h"

using namespace eng;
using skeltest::fixtureDir;
using skeltest::readFixture;
using skeltest::readJson;

namespace {

// A 20 x 10 image on bone "b" at (0, 10); skin "big" doubles it; "grow" doubles its width;
// "move" slides it 60 to the right over 1 s.
const char* kBoxJson = R"({
  "bones":[{"name":"root"},{"name":"b","parent":"root","y":10},{"name":"contact","parent":"root","x":5,"y":30}],
  "slots":[{"name":"s","bone":"b","attachment":"img","color":"ffffff80"}],
  "skins":[{"name":"default","attachments":{"s":{"img":{"width":20,"height":10}}}},
           {"name":"big","attachments":{"s":{"img":{"width":40,"height":20}}}}],
  "animations":{"grow":{"bones":{"b":{"scale":[{"x":2,"y":1}]}}},
                "move":{"bones":{"b":{"translate":[{"x":0},{"time":1,"x":60}]}}}}})";

const char* kBoxAtlas = "box.png\nsize: 64,32\nimg\n  xy: 0, 0\n  size: 20, 10\n";

void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.origin.x, x, 1e-3);
    EXPECT_NEAR(r.origin.y, y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

class RecordingRenderer : public Renderer {
  public:
    void drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount, BlendFunc blend) override {
        calls.push_back({texture, std::vector<Vertex>(vertices, vertices + vertexCount),
                         std::vector<uint16_t>(indices, indices + indexCount), blend});
    }
    int getMaxTextureSize() const override { return 4096; }
    struct Call {
        Texture2D* texture;
        std::vector<Vertex> vertices;
        std::vector<uint16_t> indices;
        BlendFunc blend;
    };
    std::vector<Call> calls;
};

class SkeletonNodeTest : public SceneTest {
  protected:
    SkeletonNodeTest()
        : data(readJson(kBoxJson, Atlas::createFromText(kBoxAtlas, "box.atlas"), 1, "box.json")) {}

    SkeletonAnimation* make() {
        SkeletonAnimation* node = SkeletonAnimation::createWithData(data.get());
        EXPECT_NE(node, nullptr);
        return node;
    }

    std::unique_ptr<SkeletonData> data;  // outlives the scene's nodes: declared before driver
};

}  // namespace

TEST_F(SkeletonNodeTest, BoundsOfTheSetupPose) {
    SkeletonAnimation* node = make();
    expectRect(node->getBoundingBox(), -10, 5, 20, 10);
}

TEST_F(SkeletonNodeTest, BoundsFollowASkinChangeAtOnce) {
    SkeletonAnimation* node = make();
    ASSERT_TRUE(node->setSkin("big"));
    expectRect(node->getBoundingBox(), -20, 0, 40, 20);
}

TEST_F(SkeletonNodeTest, BoundsFollowAnAnimationAfterAnUpdateOfZero) {
    SkeletonAnimation* node = make();
    node->setAnimation(0, "grow", false);
    expectRect(node->getBoundingBox(), -10, 5, 20, 10);  // not applied yet
    node->update(0);
    expectRect(node->getBoundingBox(), -20, 5, 40, 10);
}

TEST_F(SkeletonNodeTest, BoundsIncludeTheNodesScaleRotationAndPosition) {
    SkeletonAnimation* node = make();
    node->setAnimation(0, "grow", false);
    node->update(0);
    node->setPosition(100, 200);
    node->setScale(2);
    expectRect(node->getBoundingBox(), 60, 210, 80, 20);
    node->setScale(1);
    node->setRotation(90);  // clockwise: +y becomes +x
    expectRect(node->getBoundingBox(), 105, 180, 10, 40);
    expectRect(node->getSkeletonBounds(), -20, 5, 40, 10);
}

TEST_F(SkeletonNodeTest, ScaleToWidthMeasuresTheSkeleton) {
    SkeletonAnimation* node = make();
    node->scaleToWidth(100);
    EXPECT_NEAR(node->getScale(), 5, 1e-4);
    EXPECT_NEAR(node->getBoundingBox().size.width, 100, 1e-3);
}

TEST_F(SkeletonNodeTest, AdvancesWithTheSceneAndPausesWithTheNode) {
    SkeletonAnimation* node = make();
    scene->addChild(node);
    node->setAnimation(0, "move", true);
    driver.step(30);
    EXPECT_NEAR(node->findBone("b")->x, 30, 0.01f);
    node->pause();
    driver.step(30);
    EXPECT_NEAR(node->findBone("b")->x, 30, 0.01f);
    node->resume();
    driver.step(15);
    EXPECT_NEAR(node->findBone("b")->x, 45, 0.01f);
}

TEST_F(SkeletonNodeTest, ForcedUpdateAdvancesByTheGivenTime) {
    SkeletonAnimation* node = make();
    node->setAnimation(0, "move", false);
    node->update(0.25f);
    EXPECT_NEAR(node->findBone("b")->x, 15, 1e-3);
    node->update(1000);
    EXPECT_NEAR(node->findBone("b")->x, 60, 1e-3);
}

TEST_F(SkeletonNodeTest, TimeScaleSpeedsTheNodeUpAndTheSetupPoseUndoesTheAnimation) {
    SkeletonAnimation* node = make();
    node->setTimeScale(2);
    EXPECT_FLOAT_EQ(node->getTimeScale(), 2);
    node->setAnimation(0, "move", false);
    node->update(0.25f);
    EXPECT_NEAR(node->findBone("b")->x, 30, 1e-3);
    const Vec2 posed = node->getBoneWorldPosition("b");
    node->setBonesToSetupPose();
    EXPECT_NEAR(node->findBone("b")->x, 0, 1e-3);
    // The world positions follow at once, without another update.
    EXPECT_NEAR(node->getBoneWorldPosition("b").x, posed.x - 30, 1e-3);
}

TEST_F(SkeletonNodeTest, BonePositionsInWorldCoordinates) {
    Node* parent = Node::create();
    parent->setPosition(10, 10);
    scene->addChild(parent);
    SkeletonAnimation* node = make();
    node->setPosition(100, 200);
    node->setScale(2);
    parent->addChild(node);
    Vec2 p = node->getBoneWorldPosition("contact");
    EXPECT_NEAR(p.x, 120, 1e-3);
    EXPECT_NEAR(p.y, 270, 1e-3);
    Bone* bone = node->findBone("contact");
    ASSERT_NE(bone, nullptr);
    EXPECT_TRUE(node->convertBoneToWorldSpace(*bone).equals(p));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(SkeletonNodeTest, MissingNamesLogAndCarryOn) {
    SkeletonAnimation* node = make();
    ASSERT_TRUE(node->setSkin("big"));
    node->setAnimation(0, "move", true);
    EXPECT_EQ(node->findBone("nose"), nullptr);
    EXPECT_FALSE(node->setSkin("purple"));
    EXPECT_EQ(node->setAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(node->addAnimation(0, "dance", true), nullptr);
    EXPECT_TRUE(node->getBoneWorldPosition("nose").equals(Vec2::ZERO));
    ASSERT_EQ(logLines.size(), 3u);  // each missing name is reported once
    for (const char* word : {"nose", "purple", "dance"}) {
        bool found = false;
        for (const auto& l : logLines)
            found = found || l.find(word) != std::string::npos;
        EXPECT_TRUE(found) << word;
    }
    EXPECT_NE(logLines[0].find("box.json"), std::string::npos);
    EXPECT_EQ(node->getSkeleton().getSkin()->name, "big");
    EXPECT_EQ(node->getCurrent(0)->getAnimationName(), "move");
    EXPECT_TRUE(asserts.empty());
}

TEST_F(SkeletonNodeTest, DrawsTintedTexturedQuads) {
    SkeletonAnimation* node = make();
    node->setPosition(100, 200);
    node->setOpacity(128);
    node->setColor(Color3B(255, 0, 255));
    RecordingRenderer renderer;
    node->visit(renderer, AffineTransform::IDENTITY);
    ASSERT_EQ(renderer.calls.size(), 1u);
    const auto& call = renderer.calls[0];
    EXPECT_EQ(call.texture, nullptr);  // read from text: no page image
    EXPECT_EQ(call.blend, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_EQ(call.indices, (std::vector<uint16_t>{0, 1, 2, 2, 3, 0}));
    ASSERT_EQ(call.vertices.size(), 4u);
    struct Corner {
        float x, y, u, v;
    };
    const Corner corners[4] = {{90, 205, 0, 10 / 32.0f},
                               {90, 215, 0, 0},
                               {110, 215, 20 / 64.0f, 0},
                               {110, 205, 20 / 64.0f, 10 / 32.0f}};
    for (int i = 0; i < 4; ++i) {
        const Vertex& v = call.vertices[i];
        EXPECT_NEAR(v.position.x, corners[i].x, 1e-3) << i;
        EXPECT_NEAR(v.position.y, corners[i].y, 1e-3) << i;
        EXPECT_NEAR(v.u, corners[i].u, 1e-6) << i;
        EXPECT_NEAR(v.v, corners[i].v, 1e-6) << i;
        // Node tint times the slot's half alpha.
        EXPECT_EQ(v.color, Color4B(255, 0, 255, 64)) << i;
    }
}

TEST_F(SkeletonNodeTest, NotOwnedDataOutlivesTheNode) {
    SkeletonAnimation* node = make();
    node->retain();
    node->release();
    AutoreleasePool::shared().drain();  // the node is gone
    EXPECT_EQ(data->findBone("contact"), 2);
    auto* owning = SkeletonAnimation::createWithData(readJson(kBoxJson).release(), true);
    ASSERT_NE(owning, nullptr);
    // Deleted with the node at the end of the frame; the sanitizer build checks for a leak.
    EXPECT_EQ(SkeletonAnimation::createWithData(nullptr), nullptr);
    EXPECT_EQ(asserts.size(), 1u);
}

class SkeletonFileTest : public SceneTest {
  protected:
    SkeletonFileTest() : saved(FileUtils::getInstance()->getSearchPaths()) {
        FileUtils::getInstance()->setSearchPaths({fixtureDir()});
    }
    ~SkeletonFileTest() override { FileUtils::getInstance()->setSearchPaths(saved); }
    std::vector<std::string> saved;
};

TEST_F(SkeletonFileTest, LoadsFromAFilePairWithTextures) {
    SkeletonAnimation* node = SkeletonAnimation::createWithJsonFile("hero.json", "hero.atlas", 1);
    ASSERT_NE(node, nullptr);
    const Atlas* atlas = node->getSkeletonData()->atlas.get();
    ASSERT_NE(atlas, nullptr);
    EXPECT_NE(atlas->getPages()[0].texture.get(), nullptr);

    ASSERT_TRUE(node->setSkin("red"));
    RecordingRenderer renderer;
    node->visit(renderer, AffineTransform::IDENTITY);
    // body, cape and arm in one batch; the additive head in a second.
    ASSERT_EQ(renderer.calls.size(), 2u);
    EXPECT_EQ(renderer.calls[0].texture, atlas->getPages()[0].texture.get());
    EXPECT_EQ(renderer.calls[0].vertices.size(), 12u);
    EXPECT_EQ(renderer.calls[1].blend, BlendFunc::ADDITIVE);
    EXPECT_EQ(renderer.calls[1].vertices.size(), 4u);
}

TEST_F(SkeletonFileTest, FixtureBoundsFollowSkinsAndAnimations) {
    SkeletonAnimation* node = SkeletonAnimation::createWithJsonFile("hero.json", "hero.atlas", 1);
    ASSERT_NE(node, nullptr);
    // The turned, scaled and sheared arm reaches highest until the blue head sits above it.
    const float armTop = 30 + 2 * 15 + std::sin(degreesToRadians(10)) * 5;
    EXPECT_NEAR(node->getBoundingBox().getMaxY(), armTop, 1e-3);
    ASSERT_TRUE(node->setSkin("blue"));
    EXPECT_NEAR(node->getBoundingBox().getMaxY(), 78, 1e-3);
    ASSERT_TRUE(node->setSkin("red"));
    EXPECT_NEAR(node->getBoundingBox().getMaxY(), armTop, 1e-3);

    Rect before = node->getBoundingBox();
    node->setAnimation(0, "jump", false);
    node->update(0.25f);
    Rect after = node->getBoundingBox();
    EXPECT_NEAR(after.getMinY() - before.getMinY(), 50, 1e-3);
    EXPECT_NEAR(after.getMinX(), before.getMinX(), 1e-3);
}

TEST_F(SkeletonFileTest, MissingOrBadFilesGiveNullAndOneLine) {
    logLines.clear();
    EXPECT_EQ(SkeletonAnimation::createWithJsonFile("nope.json", "hero.atlas", 1), nullptr);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("nope.json"), std::string::npos);
    logLines.clear();
    EXPECT_EQ(SkeletonAnimation::createWithJsonFile("hero.json", "nope.atlas", 1), nullptr);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("nope.atlas"), std::string::npos);
}

TEST_F(SkeletonFileTest, ScaleAtLoadMultipliesTheBounds) {
    SkeletonAnimation* one = SkeletonAnimation::createWithJsonFile("hero.json", "hero.atlas", 1);
    SkeletonAnimation* two = SkeletonAnimation::createWithJsonFile("hero.json", "hero.atlas", 2);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    Rect a = one->getBoundingBox(), b = two->getBoundingBox();
    EXPECT_NEAR(b.origin.x, 2 * a.origin.x, 1e-3);
    EXPECT_NEAR(b.origin.y, 2 * a.origin.y, 1e-3);
    EXPECT_NEAR(b.size.width, 2 * a.size.width, 1e-3);
    EXPECT_NEAR(b.size.height, 2 * a.size.height, 1e-3);
}

TEST_F(SkeletonFileTest, DrawsInTheAnimatedDrawOrder) {
    SkeletonAnimation* node = SkeletonAnimation::createWithJsonFile("hero.json", "hero.atlas", 1);
    ASSERT_NE(node, nullptr);
    node->setAnimation(0, "walk", false);
    node->update(0.6f);  // body moved behind cape and arm; the cape shows its linked mesh
    node->buildMesh(AffineTransform::IDENTITY);
    const auto& v = node->getMesh().getVertices();
    ASSERT_EQ(v.size(), 12u);  // cape, arm, body; no head without a skin
    // The body quad (x -10..10, y 10..40) comes last.
    EXPECT_NEAR(v[8].position.x, -10, 1e-4);
    EXPECT_NEAR(v[8].position.y, 10, 1e-4);
    EXPECT_NEAR(v[10].position.x, 10, 1e-4);
    EXPECT_NEAR(v[10].position.y, 40, 1e-4);
    // The linked mesh draws the flag image: its bottom-left UV is the flag region's.
    EXPECT_NEAR(v[0].u, 40 / 64.0f, 1e-6);
    EXPECT_NEAR(v[0].v, 36 / 64.0f, 1e-6);
    // The cape slot's alpha (cc) reaches the vertices.
    EXPECT_EQ(v[0].color.a, 0xcc);
}
