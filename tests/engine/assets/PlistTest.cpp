// XML property lists: every value kind, lenient number reading, and refusal of broken files.
#include "engine/assets/Plist.h"

#include <gtest/gtest.h>

#include <string>

using eng::PlistValue;

namespace {

PlistValue parse(const std::string& body, std::string* errorOut = nullptr) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">" +
        body + "</plist>";
    std::string error;
    PlistValue v =
        eng::parsePlist(reinterpret_cast<const uint8_t*>(text.data()), text.size(), error);
    if (errorOut) *errorOut = error;
    return v;
}

TEST(Plist, ReadsEveryValueKind) {
    PlistValue v = parse(R"(<dict>
        <key>s</key><string>a &amp; b &lt;c&gt;</string>
        <key>i</key><integer>-42</integer>
        <key>r</key><real>2.5</real>
        <key>t</key><true/>
        <key>f</key><false/>
        <key>d</key><data>
            aGVs
            bG8=
        </data>
        <key>date</key><date>2024-01-02T03:04:05Z</date>
        <key>a</key><array><integer>1</integer><string>two</string><dict/></array>
        <key>nested</key><dict><key>k</key><string>v</string></dict>
    </dict>)");
    ASSERT_TRUE(v.isDict());
    EXPECT_EQ(v.keys().size(), 9u);
    EXPECT_EQ(v.stringFor("s"), "a & b <c>");
    EXPECT_EQ(v.intFor("i"), -42);
    EXPECT_DOUBLE_EQ(v.realFor("r"), 2.5);
    EXPECT_TRUE(v.boolFor("t"));
    EXPECT_FALSE(v.boolFor("f", true));
    EXPECT_EQ(v.find("d")->type(), PlistValue::Type::Data);
    EXPECT_EQ(v.stringFor("d"), "hello");
    EXPECT_EQ(v.find("date")->type(), PlistValue::Type::Date);
    EXPECT_EQ(v.stringFor("date"), "2024-01-02T03:04:05Z");
    const PlistValue* a = v.find("a");
    ASSERT_TRUE(a && a->isArray());
    ASSERT_EQ(a->items().size(), 3u);
    EXPECT_EQ(a->items()[1].asString(), "two");
    EXPECT_TRUE(a->items()[2].isDict());
    EXPECT_EQ(v.find("nested")->stringFor("k"), "v");
}

TEST(Plist, NumbersReadAcrossTypes) {
    struct Case {
        const char* element;
        double real;
        int64_t integer;
        bool boolean;
    } cases[] = {
        {"<integer>7</integer>", 7, 7, true},
        {"<real>7.9</real>", 7.9, 7, true},
        {"<real>-0.5</real>", -0.5, 0, true},
        {"<integer>0</integer>", 0, 0, false},
        {"<string>3.25</string>", 3.25, 3, false},  // a string is not "true" unless it says so
        {"<true/>", 1, 1, true},
        {"<real>1e3</real>", 1000, 1000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        PlistValue v = parse(std::string("<dict><key>k</key>") + c.element + "</dict>");
        ASSERT_TRUE(v.isDict());
        EXPECT_DOUBLE_EQ(v.realFor("k", -99), c.real);
        EXPECT_EQ(v.intFor("k", -99), c.integer);
        EXPECT_EQ(v.boolFor("k", false), c.boolean);
    }
}

TEST(Plist, AbsentOrUnreadableMembersGiveTheFallback) {
    PlistValue v = parse("<dict><key>s</key><string>abc</string><key>a</key><array/></dict>");
    EXPECT_DOUBLE_EQ(v.realFor("missing", 4.5), 4.5);
    EXPECT_DOUBLE_EQ(v.realFor("s", 4.5), 4.5);
    EXPECT_EQ(v.intFor("a", 3), 3);
    EXPECT_EQ(v.stringFor("a", "fb"), "fb");
    EXPECT_EQ(v.find("a")->find("x"), nullptr);  // not a dict
}

TEST(Plist, DuplicateKeysKeepTheLastValue) {
    PlistValue v =
        parse("<dict><key>k</key><integer>1</integer><key>k</key><integer>2</integer></dict>");
    EXPECT_EQ(v.intFor("k"), 2);
}

TEST(Plist, MalformedFilesAreRefusedWithAReason) {
    struct Case {
        const char* name;
        std::string body;
        const char* reason;
    } cases[] = {
        {"unclosed", "<dict><key>a</key>", "XML error"},
        {"key without value", "<dict><key>a</key></dict>", "no value"},
        {"value without key", "<dict><string>a</string></dict>", "without <key>"},
        {"unknown element", "<dict><key>a</key><blob/></dict>", "unknown element"},
        {"bad number", "<dict><key>a</key><integer>x1</integer></dict>", "bad number"},
        {"empty number", "<dict><key>a</key><real></real></dict>", "bad number"},
        {"infinite number", "<dict><key>a</key><real>1e999</real></dict>", "bad number"},
        // Integers are read as 64 bits; beyond that the file is wrong, and the key is named.
        {"integer beyond 64 bits", "<dict><key>maxParticles</key><integer>1e40</integer></dict>",
         "key 'maxParticles': integer 1e40 out of range"},
        {"integer below 64 bits",
         "<dict><key>d</key><dict><key>angle</key><integer>-9.3e18</integer></dict></dict>",
         "key 'angle': integer -9.3e18 out of range"},
        {"bad number in an array", "<dict><key>list</key><array><real>z</real></array></dict>",
         "key 'list': bad number"},
        {"bad base64", "<dict><key>a</key><data>**</data></dict>", "base64"},
        {"empty plist", "", "empty"},
        {"too deep", std::string(300, '\0'), "too deep"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "too deep") {
            c.body.clear();
            for (int i = 0; i < 300; ++i)
                c.body += "<array>";
            for (int i = 0; i < 300; ++i)
                c.body += "</array>";
        }
        std::string error;
        PlistValue v = parse(c.body, &error);
        EXPECT_TRUE(v.isNone());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(Plist, RefusesDocumentsThatAreNotPlists) {
    for (std::string text : {std::string(), std::string("not xml at all"), std::string("<dict/>"),
                             std::string("\x89PNG\r\n\x1a\n", 8)}) {
        std::string error;
        PlistValue v =
            eng::parsePlist(reinterpret_cast<const uint8_t*>(text.data()), text.size(), error);
        EXPECT_TRUE(v.isNone());
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
