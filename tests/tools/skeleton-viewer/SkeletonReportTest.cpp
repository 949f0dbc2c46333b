// The skeleton viewer's report on every skeleton fixture and on the generated content: the
// setup-pose bounds (constraints applied) agree with the bounds each file records, every
// animation poses, and the report is JSON that names every bone.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <dirent.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "tests/engine/skeleton/SkeletonTestSupport.h"
#include "tools/skeleton-viewer/SkeletonReport.h"

using namespace eng;

namespace {

std::vector<std::string> jsonFilesIn(const std::string& dir) {
    std::vector<std::string> out;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n.size() > 5 && n.substr(n.size() - 5) == ".json") out.push_back(n);
        }
        closedir(d);
    }
    return out;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reads, checks the setup bounds, poses every animation and checks the report.
void checkFile(const std::string& json, const std::string& name,
               const std::shared_ptr<Atlas>& atlas) {
    SCOPED_TRACE(name);
    SkeletonJson reader(atlas);
    auto data = reader.readSkeletonData(json, name);
    ASSERT_NE(data, nullptr) << reader.getError();
    Skeleton skeleton(*data);
    std::string error;
    tools::PoseRequest setup;
    ASSERT_TRUE(tools::pose(skeleton, setup, error)) << error;
    Rect bounds;
    skeleton.getBounds(bounds);
    EXPECT_TRUE(tools::boundsAgree(*data, bounds))
        << "computed " << bounds.origin.x << ", " << bounds.origin.y << ", " << bounds.size.width
        << " x " << bounds.size.height << "; recorded " << data->x << ", " << data->y << ", "
        << data->width << " x " << data->height;
    rapidjson::Document doc;
    std::string report = tools::reportJson(skeleton, setup);
    doc.Parse(report.c_str());
    ASSERT_FALSE(doc.HasParseError());
    ASSERT_TRUE(doc["bones"].IsArray());
    EXPECT_EQ(doc["bones"].Size(), data->bones.size());
    EXPECT_EQ(doc["boundsAgree"].GetBool(), tools::boundsAgree(*data, bounds));
    for (const Animation& a : data->animations) {
        for (float t : {0.0f, a.duration * 0.5f, a.duration}) {
            tools::PoseRequest posed{a.name, t, ""};
            EXPECT_TRUE(tools::pose(skeleton, posed, error)) << error;
            for (const Bone& b : skeleton.getBones())
                EXPECT_TRUE(std::isfinite(b.worldX) && std::isfinite(b.a)) << a.name;
        }
    }
}

}  // namespace

TEST(SkeletonReportTest, EveryFixtureAgreesWithItsRecordedBounds) {
    std::vector<std::string> files = jsonFilesIn(skeltest::fixtureDir());
    ASSERT_GE(files.size(), 3u);
    for (const std::string& f : files) {
        std::string atlasName = f == "features.json" ? "features.atlas" : "hero.atlas";
        auto atlas = Atlas::createFromText(skeltest::readFixture(atlasName), atlasName);
        checkFile(skeltest::readFixture(f), f, atlas);
    }
}

TEST(SkeletonReportTest, GeneratedContentAgreesWithItsRecordedBounds) {
    std::string dir = HS_ASSETS_DIR "/json", atlasPath = HS_ASSETS_DIR "/hd/spine.atlas";
    auto atlas = Atlas::createFromText(slurp(atlasPath), "spine.atlas");
    ASSERT_NE(atlas, nullptr);
    std::vector<std::string> files = jsonFilesIn(dir);
    ASSERT_FALSE(files.empty());
    for (const std::string& f : files)
        checkFile(slurp(dir + "/" + f), f, atlas);
}

TEST(SkeletonReportTest, PosesAnAnimationAndRefusesUnknownNames) {
    auto atlas = Atlas::createFromText(skeltest::readFixture("features.atlas"), "features.atlas");
    auto data =
        skeltest::readJson(skeltest::readFixture("features.json"), atlas, 1, "features.json");
    ASSERT_NE(data, nullptr);
    Skeleton skeleton(*data);
    std::string error;
    // The path position goes 0.5 -> 1 over 1 s: at 0.75 s it is 0.875, 87.5 along 200..300.
    ASSERT_TRUE(tools::pose(skeleton, {"wave", 0.75f, ""}, error));
    EXPECT_NEAR(skeleton.findBone("rider")->worldX, 287.5, 0.05);
    // From 0.5 s on the IK mix is stepped to 0: the arm lies along x again.
    EXPECT_NEAR(skeleton.findBone("arm")->c, 0, 1e-4);
    EXPECT_FALSE(tools::pose(skeleton, {"fly", 0, ""}, error));
    EXPECT_NE(error.find("fly"), std::string::npos);
    EXPECT_FALSE(tools::pose(skeleton, {"", 0, "gold"}, error));
}
