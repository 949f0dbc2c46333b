// TexturePacker sheets: every format's frame geometry, and the cache filled from files.
#include "engine/assets/SpriteSheet.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "AssetTestSupport.h"

using eng::PlistValue;
using eng::Rect;
using eng::Size;
using eng::SpriteFrameDef;
using eng::SpriteSheetDef;
using eng::Vec2;

namespace {

// Wraps a fragment in the plist and top-level dict, so each case writes only the keys it is about.
// The parser's error text is dropped here, so a slip in a fragment shows up only through what
// readSpriteSheet makes of the returned value.
PlistValue parse(const std::string& framesAndMeta) {
    std::string text = "<plist version=\"1.0\"><dict>" + framesAndMeta + "</dict></plist>";
    std::string error;
    return eng::parsePlist(reinterpret_cast<const uint8_t*>(text.data()), text.size(), error);
}

// Builds the metadata entry that sits beside "frames" in the top-level dict. Only the format
// number varies. It returns a std::string, which is what lets the cases append it to a run of
// plain literals with +.
std::string meta(int format) {
    return "<key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
           "</integer><key>textureFileName</key><string>t.png</string>"
           "<key>size</key><string>{256,128}</string></dict>";
}

TEST(BracedNumbers, ReadsTheTexturePackerShapes) {
    float v[4];
    // Nested braces are flattened in reading order: origin x and y land in v[0] and v[1], width
    // and height in v[2] and v[3].
    ASSERT_TRUE(eng::parseBracedNumbers("{{1,2},{30,40}}", v, 4));
    EXPECT_EQ(Rect(v[0], v[1], v[2], v[3]), Rect(1, 2, 30, 40));
    // Blanks around a number and a minus sign are accepted.
    ASSERT_TRUE(eng::parseBracedNumbers("{ -1.5 , 2 }", v, 2));
    EXPECT_FLOAT_EQ(v[0], -1.5f);
    // The count must match exactly. Three numbers where two are asked for fail just as one does,
    // so a caller never has to wonder how much of v was filled.
    EXPECT_FALSE(eng::parseBracedNumbers("{1,2,3}", v, 2));
    EXPECT_FALSE(eng::parseBracedNumbers("{1}", v, 2));
    EXPECT_FALSE(eng::parseBracedNumbers("{a,b}", v, 2));
    EXPECT_FALSE(eng::parseBracedNumbers("", v, 2));
}

// One sheet holding a single frame called "f", with the values expected after reading it.
struct FrameCase {
    const char* name;
    std::string plist;
    // The format the reader should report. In the last case the sheet states none, so 3 has to
    // come from the presence of textureRect.
    int format;
    Rect rect;
    bool rotated;
    // Expected distance from the centre of the untrimmed picture to the centre of the trimmed
    // piece, y upward. It can differ from the offset string in the sheet.
    Vec2 offset;
    Size original;
};

TEST(SpriteSheet, FrameGeometryByFormat) {
    // Where sourceColorRect is given, it decides the offset. For size 9x7 and a piece of 6x4 at
    // (1,1) from the top left, the piece's centre is (4,3) and the picture's is (4.5,3.5), so the
    // offset is (-0.5,0.5) although the sheet says {-1,1}. In the rotated case both ways agree:
    // 3+10-16 = -3 and 10-(1+5) = 4. Other cases pin that a negative originalWidth loses its sign,
    // and that spriteSize 11x12 beats the 99x99 inside textureRect.
    const FrameCase cases[] = {
        {"format 0 numeric fields",
         "<key>frames</key><dict><key>f</key><dict>"
         "<key>x</key><integer>10</integer><key>y</key><integer>20</integer>"
         "<key>width</key><integer>30</integer><key>height</key><integer>40</integer>"
         "<key>offsetX</key><real>1.5</real><key>offsetY</key><real>-2</real>"
         "<key>originalWidth</key><integer>-34</integer><key>originalHeight</key><integer>44</"
         "integer>"
         "</dict></dict>" +
             meta(0),
         0, Rect(10, 20, 30, 40), false, Vec2(1.5f, -2), Size(34, 44)},
        {"format 1 ignores rotation",
         "<key>frames</key><dict><key>f</key><dict>"
         "<key>frame</key><string>{{1,2},{3,4}}</string><key>rotated</key><true/>"
         "<key>offset</key><string>{0,1}</string><key>sourceSize</key><string>{5,6}</string>"
         "</dict></dict>" +
             meta(1),
         1, Rect(1, 2, 3, 4), false, Vec2(0, 1), Size(5, 6)},
        {"format 2 rotated and trimmed",
         "<key>frames</key><dict><key>f</key><dict>"
         "<key>frame</key><string>{{100,50},{20,10}}</string><key>rotated</key><true/>"
         "<key>offset</key><string>{-3,4}</string>"
         "<key>sourceColorRect</key><string>{{3,1},{20,10}}</string>"
         "<key>sourceSize</key><string>{32,20}</string></dict></dict>" +
             meta(2),
         2, Rect(100, 50, 20, 10), true, Vec2(-3, 4), Size(32, 20)},
        {"format 2 odd trim margins: placed by sourceColorRect, not the rounded offset",
         "<key>frames</key><dict><key>f</key><dict>"
         "<key>frame</key><string>{{0,0},{6,4}}</string>"
         "<key>offset</key><string>{-1,1}</string>"
         "<key>sourceColorRect</key><string>{{1,1},{6,4}}</string>"
         "<key>sourceSize</key><string>{9,7}</string></dict></dict>" +
             meta(2),
         2, Rect(0, 0, 6, 4), false, Vec2(-0.5f, 0.5f), Size(9, 7)},
        {"format 2 without sourceSize uses the frame size",
         "<key>frames</key><dict><key>f</key><dict>"
         "<key>frame</key><string>{{0,0},{8,9}}</string></dict></dict>" +
             meta(2),
         2, Rect(0, 0, 8, 9), false, Vec2(0, 0), Size(8, 9)},
        {"format 3 uses textureRect origin and spriteSize",
         "<key>frames</key><dict><key>f</key><dict>"
         "<key>textureRect</key><string>{{7,8},{99,99}}</string>"
         "<key>spriteSize</key><string>{11,12}</string>"
         "<key>spriteOffset</key><string>{1,-1}</string>"
         "<key>spriteSourceSize</key><string>{15,14}</string>"
         "<key>textureRotated</key><true/><key>aliases</key><array/></dict></dict>" +
             meta(3),
         3, Rect(7, 8, 11, 12), true, Vec2(1, -1), Size(15, 14)},
        {"no metadata: format guessed from the keys",
         "<key>frames</key><dict><key>f</key><dict>"
         "<key>textureRect</key><string>{{1,1},{2,2}}</string></dict></dict>",
         3, Rect(1, 1, 2, 2), false, Vec2(0, 0), Size(2, 2)},
    };
    for (const FrameCase& c : cases) {
        // An ASSERT below leaves the whole test, so cases after a failing one do not run; the
        // trace tells which case it was.
        SCOPED_TRACE(c.name);
        SpriteSheetDef sheet;
        std::string error;
        ASSERT_TRUE(eng::readSpriteSheet(parse(c.plist), sheet, error)) << error;
        EXPECT_EQ(sheet.format, c.format);
        // Must stop the test on failure, because the next line takes a reference to the first
        // element.
        ASSERT_EQ(sheet.frames.size(), 1u);
        const SpriteFrameDef& f = sheet.frames[0];
        EXPECT_EQ(f.name, "f");
        // A rotated frame keeps the width and height written in the sheet: 20x10 stays 20x10, and
        // the turn is reported only through the flag.
        EXPECT_EQ(f.rect, c.rect);
        EXPECT_EQ(f.rotated, c.rotated);
        // The expected offsets are whole numbers or halves, which floats hold exactly, so plain
        // equality is enough.
        EXPECT_EQ(f.offset, c.offset);
        EXPECT_EQ(f.originalSize, c.original);
    }
}

TEST(SpriteSheet, ReadsMetadataAndAliases) {
    SpriteSheetDef sheet;
    std::string error;
    ASSERT_TRUE(eng::readSpriteSheet(
        parse("<key>frames</key><dict><key>a</key><dict>"
              "<key>textureRect</key><string>{{0,0},{1,1}}</string>"
              "<key>aliases</key><array><string>b</string><string>c</string></array>"
              "</dict></dict><key>metadata</key><dict><key>format</key><integer>3</integer>"
              "<key>textureFileName</key><string>old.png</string>"
              "<key>realTextureFileName</key><string>real.png</string>"
              "<key>size</key><string>{64,32}</string></dict>"),
        sheet, error));
    // The sheet gives both names, and realTextureFileName wins over textureFileName.
    EXPECT_EQ(sheet.textureFileName, "real.png");
    EXPECT_EQ(sheet.textureSize, Size(64, 32));
    ASSERT_EQ(sheet.frames.size(), 1u);
    // Aliases stay attached to their frame in sheet order and do not become entries of their own,
    // hence the single frame above.
    EXPECT_EQ(sheet.frames[0].aliases, (std::vector<std::string>{"b", "c"}));
}

TEST(SpriteSheet, UnreadableFramesAreSkippedAndNamed) {
    SpriteSheetDef sheet;
    std::string error;
    std::vector<std::string> warnings;
    // Four unusable entries beside one good one do not fail the read. They are a frame with no
    // rectangle, one with three numbers instead of four, one with a negative width, and a value
    // that is no dict.
    ASSERT_TRUE(eng::readSpriteSheet(
        parse("<key>frames</key><dict>"
              "<key>good</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>"
              "<key>noRect</key><dict><key>offset</key><string>{0,0}</string></dict>"
              "<key>badRect</key><dict><key>frame</key><string>{{0,0},{4}}</string></dict>"
              "<key>negative</key><dict><key>frame</key><string>{{0,0},{-4,4}}</string></dict>"
              "<key>notDict</key><string>x</string></dict>" +
              meta(2)),
        sheet, error, &warnings));
    ASSERT_EQ(sheet.frames.size(), 1u);
    EXPECT_EQ(sheet.frames[0].name, "good");
    ASSERT_EQ(warnings.size(), 4u);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. In name order badRect would come first; noRect leading fits the order of the sheet.
    EXPECT_EQ(warnings[0].rfind("noRect:", 0), 0u);
}

TEST(SpriteSheet, RefusesFilesThatAreNotSheets) {
    // In turn: no "frames" key, "frames" with the wrong type, and an empty frames dict under
    // format 9, where the cases above read formats 0 to 3.
    const char* bodies[] = {
        "<key>other</key><dict/>",
        "<key>frames</key><array/>",
        "<key>frames</key><dict/><key>metadata</key><dict><key>format</key><integer>9</integer></"
        "dict>",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        SpriteSheetDef sheet;
        std::string error;
        EXPECT_FALSE(eng::readSpriteSheet(parse(body), sheet, error));
        // A refusal has to come with a reason, since the return value says only that it failed.
        EXPECT_FALSE(error.empty());
    }
}

// The tests share the one cache behind getInstance. They compare its size with 9 and with 0 and do
// not empty it first, so each needs to start with no frames loaded.
class SpriteFrameCacheTest : public assettest::AssetTest {};

TEST_F(SpriteFrameCacheTest, LoadsBothFixtureFormatsWithTheSameGeometry) {
    auto* cache = eng::SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet2.plist"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet3.plist"));
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded("sheet2.plist"));
    EXPECT_EQ(cache->size(), 9u);  // 4 + 4 + one alias
    // The second sheet uses the same names with a 3 before the extension. Frames are looked up by
    // name across sheets, so distinct names let both sets be present for comparison.
    for (const char* base : {"plain", "rot", "trim", "trimrot"}) {
        SCOPED_TRACE(base);
        eng::SpriteFrame* f2 = cache->getSpriteFrameByName(std::string(base) + ".png");
        eng::SpriteFrame* f3 = cache->getSpriteFrameByName(std::string(base) + "3.png");
        ASSERT_TRUE(f2 && f3);
        EXPECT_EQ(f2->getRect(), f3->getRect());
        EXPECT_EQ(f2->isRotated(), f3->isRotated());
        EXPECT_EQ(f2->getOffset(), f3->getOffset());
        EXPECT_EQ(f2->getOriginalSize(), f3->getOriginalSize());
        EXPECT_EQ(f2->getTexture(), f3->getTexture());  // one texture per image file
    }
    // An alias leads to the same frame object, not to an equal copy.
    EXPECT_EQ(cache->getSpriteFrameByName("plain_alias.png"),
              cache->getSpriteFrameByName("plain3.png"));
    eng::SpriteFrame* trim = cache->getSpriteFrameByName("trim.png");
    // The rectangle's y counts from the bottom: a piece 4 high, starting 2 below the top of a
    // content 10 high, begins at 10 - 2 - 4 = 4.
    EXPECT_EQ(trim->getTrimmedRectInContent(), Rect(1, 4, 8, 4));  // 2 px from the top of 10
    EXPECT_FALSE(trim->getTexture()->isDecoded());                 // size from the header only
    EXPECT_EQ(trim->getTexture()->getPixelsWide(), 64);
    // Frames keep the sheet's name for them (dumps show it); an alias shares the first name.
    EXPECT_EQ(trim->getName(), "trim.png");
    EXPECT_EQ(cache->getSpriteFrameByName("plain_alias.png")->getName(), "plain3.png");
}

TEST_F(SpriteFrameCacheTest, LoadingTwiceAndRemovingBySheet) {
    auto* cache = eng::SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet2.plist"));
    // False means that nothing was added, which covers both a sheet already in place and one that
    // cannot be read. A caller that must tell them apart can ask isSpriteFramesWithFileLoaded.
    EXPECT_FALSE(cache->addSpriteFramesWithFile("sheet2.plist"));  // already there
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet3.plist"));
    // Removal goes by the sheet a frame came from. The other sheet's frames stay, alias included,
    // even though both sheets use the same texture.
    cache->removeSpriteFramesFromFile("sheet2.plist");
    EXPECT_FALSE(cache->hasSpriteFrame("plain.png"));
    EXPECT_TRUE(cache->hasSpriteFrame("plain3.png"));
    EXPECT_TRUE(cache->hasSpriteFrame("plain_alias.png"));
}

TEST_F(SpriteFrameCacheTest, BadSheetsLogOneLineAndAddNothing) {
    struct Case {
        const char* file;
        const char* logged;
    } cases[] = {
        {"nowhere.plist", "sprite sheet not found: nowhere.plist"},
        {"font.fnt", "plist"},             // not XML
        {"gravity.plist", "no 'frames'"},  // a plist, but not a sheet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Created anew in each round, so the count of one line applies to this file alone.
        assettest::LogCapture logs;
        EXPECT_FALSE(eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(c.file));
        // Guards the lines[0] used in the messages below.
        ASSERT_EQ(logs.lines.size(), 1u);
        EXPECT_TRUE(logs.contains(c.logged)) << logs.lines[0];
        EXPECT_TRUE(logs.contains(c.file)) << logs.lines[0];
    }
    EXPECT_EQ(eng::SpriteFrameCache::getInstance()->size(), 0u);
}

TEST_F(SpriteFrameCacheTest, UnknownFrameLogsAndIsNull) {
    assettest::LogCapture logs;
    EXPECT_EQ(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("ghost.png"), nullptr);
    EXPECT_TRUE(logs.contains("ghost.png"));
}

}  // namespace

// The same sheet name in two profile folders (sd/s.plist, hd/s.plist), one frame of each size;
// the search path picks the folder, as it does when the display profile changes in a process
// (a second launch, a new screen size).
TEST_F(SpriteFrameCacheTest, ASheetWhoseFramesAnotherFolderReplacedLoadsThemAgain) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("hs_sheets_" + std::to_string(::getpid()));
    // The two sheets differ only in frame width, 8 against 24, so the width read back tells which
    // folder a frame came from.
    for (const auto& [folder, side] : {std::pair{"sd", 8}, std::pair{"hd", 24}}) {
        fs::create_directories(root / folder);
        fs::copy_file(fs::path(assettest::fixtureDir()) / "sheet.png", root / folder / "s.png",
                      fs::copy_options::overwrite_existing);
        const std::string rect = "{{0,0},{" + std::to_string(side) + ",4}}";
        // The stream is a temporary that ends with this statement, so the file is closed and
        // complete before the cache reads it.
        std::ofstream(root / folder / "s.plist")
            << "<plist version=\"1.0\"><dict><key>frames</key><dict><key>panel.png</key><dict>"
               "<key>frame</key><string>"
            << rect << "</string><key>offset</key><string>{0,0}</string>"
            << "<key>rotated</key><false/><key>sourceSize</key><string>{" << side
            << ",4}</string></dict></dict><key>metadata</key><dict><key>format</key>"
               "<integer>2</integer><key>textureFileName</key><string>s.png</string>"
               "</dict></dict></plist>";
    }
    eng::FileUtils* fu = eng::FileUtils::getInstance();
    fu->setResourceRoots({root.string()});
    auto* cache = eng::SpriteFrameCache::getInstance();
    // Points the search path at one folder, loads the sheet by its bare name and returns the
    // frame's width. The frame is looked up afresh on each call because a load from the other
    // folder replaces it. A missing frame gives 0, which matches neither width, so the comparison
    // fails without a null access.
    auto widthIn = [&](const char* folder) {
        fu->setSearchPaths({folder});
        cache->addSpriteFramesWithFile("s.plist");
        EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded("s.plist")) << folder;
        eng::SpriteFrame* f = cache->getSpriteFrameByName("panel.png");
        return f ? f->getOriginalSize().width : 0.0f;
    };
    // The order matters. By the third call the hd sheet has been loaded before, but sd has since
    // taken over its only frame. A cache that looked only at whether the sheet had ever been
    // loaded would skip it and give 8.
    EXPECT_EQ(widthIn("hd"), 24);
    EXPECT_EQ(widthIn("sd"), 8);
    EXPECT_EQ(widthIn("hd"), 24);  // not the small folder's frame left over
    EXPECT_FALSE(cache->addSpriteFramesWithFile("s.plist"));  // whole again: nothing to do
    // Removing the folder whose frame was replaced leaves the other folder's frame alone.
    fu->setSearchPaths({"sd"});
    // The bare name resolves to the sd sheet here, while the cached frame is now the one from hd,
    // so it has to survive.
    cache->removeSpriteFramesFromFile("s.plist");
    EXPECT_TRUE(cache->hasSpriteFrame("panel.png"));
    // Removal finds the sheet through the search path too, so the path must change before the
    // second removal can reach the hd frame.
    fu->setSearchPaths({"hd"});
    cache->removeSpriteFramesFromFile("s.plist");
    EXPECT_FALSE(cache->hasSpriteFrame("panel.png"));
    fs::remove_all(root);
}
