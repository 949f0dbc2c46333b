// The tuning rows: their keys, titles and defaults for what the store holds, and what typed
// text does to a row of each kind.
#include "game/gameplay/debug/SettingsLoadout.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/store/UserStore.h"

namespace {

using Kind = Tuning::TypedOutcome::Kind;

// Fixture with a store of its own and a log sink that collects each line in logLines. Tests that
// run through a table replace the store for each case, while the log lines keep adding up until a
// test clears them.
class SettingsLoadoutTest : public ::testing::Test {
  protected:
    SettingsLoadoutTest() : store(eng::UserStore::create("")) {
        eng::setLogSink([this](const std::string& l) { logLines.push_back(l); });
    }
    // The sink holds a pointer to this fixture, so it has to be taken out before logLines is
    // destroyed; a later log line would otherwise write into a dead object.
    ~SettingsLoadoutTest() override { eng::setLogSink({}); }

    // The result points into the given vector, so it is valid only while that vector lives and is
    // not changed. Null means that no row has the key.
    const SettingsLoadout* find(const std::vector<SettingsLoadout>& rows, const std::string& key) {
        for (const SettingsLoadout& r : rows)
            if (r.key == key) return &r;
        return nullptr;
    }
    // Builds the rows from the current store and returns a copy, because the vector that find()
    // points into ends with this call. An unknown key fails the test and gives an empty row, so
    // the caller can go on without a null check.
    SettingsLoadout row(const std::string& key) {
        auto rows = Tuning::buildLoadout(*store);
        const SettingsLoadout* r = find(rows, key);
        EXPECT_NE(r, nullptr) << key;
        return r ? *r : SettingsLoadout{};
    }
    // Matches any part of any line collected so far, not just the latest one.
    bool logged(const std::string& part) const {
        for (const std::string& l : logLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<eng::UserStore> store;
    std::vector<std::string> logLines;
};

TEST_F(SettingsLoadoutTest, AFreshStoreListsTheFixedRowsTheClassicRowsAndThreeWaves) {
    auto rows = Tuning::buildLoadout(*store);
    // Ten fixed rows, four that belong to the mode, and seven for each of the three default waves:
    // 35 in all.
    ASSERT_EQ(rows.size(), 10u + 4u + 3u * 7u);
    // The order matters as well as the names: "ModeType" stands at index 9 and "NoOfWaves" at 13,
    // and the first wave row comes right after. Other tests use these positions.
    const char* keys[] = {"TuteOn",           "RocketType",          "RocketScale",
                          "AsteroidScale",    "DoubleAsteroidScale", "CoinAsteroidMin",
                          "CoinAsteroidMax",  "CoinAsteroidDouble",  "CoinAsteroidTriple",
                          "ModeType",         "AsteroidTravelTime",  "RocketBoostTime",
                          "RocketTravelTime", "NoOfWaves",           "W1ScoreBracket"};
    for (size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(rows[i].key, keys[i]) << i;
    EXPECT_EQ(rows.back().key, "W3ChanceOfMine");
    EXPECT_EQ(rows.back().title, "W3 % OF MINE");

    struct Expected {
        const char* key;
        const char* title;
        bool isFloat;
        int defaultInt;
        float defaultFloat;
        const char* description;
    };
    const Expected table[] = {
        {"TuteOn", "TUTORIAL", false, 1, 1,
         "Tute on or off, 0 = on. Turns itself off after tute. Default 1"},
        {"RocketScale", "ROCKET SCALE", true, 0, 0.15f,
         "Percentage of screen width. Default 0.150000"},
        {"CoinAsteroidMax", "COIN ASTEROID MAX TIME", true, 20, 20.0f,
         "Maximum secs for coin asteroid to spawn. Default 20.000000"},
        {"ModeType", "MODE TYPE", false, 0, 0, "Mode Type. 0 = classic, 1 = lightning. Default 0"},
        {"RocketTravelTime", "ROCKET TRAVEL TIME", true, 2, 2.5f,
         "Time (secs) for rocket to get to top of screen after boost. Default 2.500000"},
        {"NoOfWaves", "NUMBER OF WAVES", false, 3, 3, "Total waves/brackets. Default 3"},
        {"W2ScoreBracket", "W2 SCORE BRACKET", false, 100, 100,
         "Max score in this bracket before next, default 100"},
        {"W1AsteroidSpawnTime", "W1 AST. SPAWN TIME", true, 1, 1.5f,
         "Time (secs) between asteroid spawns. Default 1.500000"},
        {"W3ChanceOfTwo", "W3 % OF 2 AST.", false, 15, 15,
         "Chance of 2 asteroids spawning, integer. Default 15"},
        {"W1ChanceOfMine", "W1 % OF MINE", false, 1, 1, "Chance of mine. Default 1 1"},
    };
    for (const Expected& e : table) {
        const SettingsLoadout* r = find(rows, e.key);
        ASSERT_NE(r, nullptr) << e.key;
        EXPECT_EQ(r->title, e.title);
        EXPECT_EQ(r->isFloat, e.isFloat) << e.key;
        // The integer default is compared for integer rows only. For a float row both sides become
        // 0, so the 20 and the 2 listed with the float rows above are not checked.
        EXPECT_EQ(r->isFloat ? 0 : r->defaultInt, e.isFloat ? 0 : e.defaultInt) << e.key;
        // The float default is checked for both kinds; an integer row such as "W2ScoreBracket"
        // carries its 100 there too.
        EXPECT_FLOAT_EQ(r->defaultFloat, e.defaultFloat) << e.key;
        EXPECT_EQ(r->description, e.description);
        // Nothing has been stored yet, so the text read through the store must be the same as the
        // row's default text.
        EXPECT_EQ(Tuning::storedText(*store, *r), Tuning::defaultText(*r)) << e.key;
    }
}

TEST_F(SettingsLoadoutTest, ModeTypeOneSuffixesEveryFollowingKeyAndTitle) {
    struct Case {
        int modeType;
        const char* waveKey;  // where the wave count is read
        int waves;
        const char* travelKey;
        const char* travelTitle;
        const char* lastKey;
        const char* lastTitle;
    };
    // Only 1 selects the lightning rows; 2 gives the same rows as 0. Two lightning waves give 14 +
    // 14 = 28 rows and one classic wave gives 21.
    const Case cases[] = {
        {1, "NoOfWavesLightning", 2, "AsteroidTravelTimeLightning", "ASTEROID TRAVEL TIME L'NING",
         "W2ChanceOfMineLightning", "W2 % OF MINE L'NING"},
        {0, "NoOfWaves", 1, "AsteroidTravelTime", "ASTEROID TRAVEL TIME", "W1ChanceOfMine",
         "W1 % OF MINE"},
        {2, "NoOfWaves", 1, "AsteroidTravelTime", "ASTEROID TRAVEL TIME", "W1ChanceOfMine",
         "W1 % OF MINE"},
    };
    for (const Case& c : cases) {
        store = eng::UserStore::create("");
        store->setIntegerForKey("ModeType", c.modeType);
        // The count goes under the key of the mode under test. Under the other mode's key it would
        // not be read, and three waves would appear.
        store->setIntegerForKey(c.waveKey, c.waves);
        auto rows = Tuning::buildLoadout(*store);
        ASSERT_EQ(rows.size(), 14u + 7u * static_cast<size_t>(c.waves)) << c.modeType;
        // This row must keep one key in both modes, because its value is what decides whether the
        // keys after it get the suffix.
        EXPECT_EQ(rows[9].key, "ModeType") << "the mode type itself keeps its key";
        EXPECT_EQ(rows[10].key, c.travelKey);
        EXPECT_EQ(rows[10].title, c.travelTitle);
        EXPECT_EQ(rows[13].key, c.waveKey);
        EXPECT_EQ(rows.back().key, c.lastKey);
        EXPECT_EQ(rows.back().title, c.lastTitle);
        EXPECT_TRUE(Tuning::rebuildsRows(rows[9]));
        EXPECT_TRUE(Tuning::rebuildsRows(rows[13])) << "the wave count of either mode";
        // A row that is neither the mode type nor the wave count leaves the list as it is, even
        // when its key carries a suffix.
        EXPECT_FALSE(Tuning::rebuildsRows(rows[10]));
    }
}

// A damaged or hand-edited store never builds a huge list, and never shows what a row cannot
// hold.
TEST_F(SettingsLoadoutTest, DamagedStoredValuesReadAsSafeValues) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*damage)(eng::UserStore&);
        size_t rows;
        const char* key;    // a row whose shown value is checked
        const char* shown;  // what the box shows for it
    };
    // There are two kinds of damage. A value of the wrong type, or a float that is not finite,
    // counts as absent and the default is shown: a wave count stored as the text "999" gives 3. An
    // integer of the right type is kept but held to the row's range: INT_MAX waves become 20 and
    // -9 become 0. "W2ScoreBracket" has no such range, so even INT_MIN is shown as it stands.
    const Case cases[] = {
        {"huge wave count", [](eng::UserStore& s) { s.setIntegerForKey("NoOfWaves", INT_MAX); },
         14 + 20 * 7, "NoOfWaves", "20"},
        {"negative wave count", [](eng::UserStore& s) { s.setIntegerForKey("NoOfWaves", -9); }, 14,
         "NoOfWaves", "0"},
        {"wave count as text", [](eng::UserStore& s) { s.setStringForKey("NoOfWaves", "999"); },
         14 + 3 * 7, "NoOfWaves", "3"},
        {"wave count as a float", [](eng::UserStore& s) { s.setFloatForKey("NoOfWaves", 1e9f); },
         14 + 3 * 7, "NoOfWaves", "3"},
        {"huge lightning wave count",
         [](eng::UserStore& s) {
             // The lightning wave count is read only in mode 1, so the mode has to be set as well.
             s.setIntegerForKey("ModeType", 1);
             s.setIntegerForKey("NoOfWavesLightning", 1 << 30);
         },
         14 + 20 * 7, "NoOfWavesLightning", "20"},
        {"mode type as text", [](eng::UserStore& s) { s.setStringForKey("ModeType", "1"); },
         14 + 3 * 7, "AsteroidTravelTime", "7.000000"},
        {"float row not a number",
         [](eng::UserStore& s) {
             s.setFloatForKey("RocketScale", std::numeric_limits<float>::quiet_NaN());
         },
         14 + 3 * 7, "RocketScale", "0.150000"},
        {"float row infinite",
         [](eng::UserStore& s) {
             s.setFloatForKey("W1AsteroidSpawnTime", std::numeric_limits<float>::infinity());
         },
         14 + 3 * 7, "W1AsteroidSpawnTime", "1.500000"},
        {"float row as int", [](eng::UserStore& s) { s.setIntegerForKey("RocketScale", 7); },
         14 + 3 * 7, "RocketScale", "0.150000"},
        {"int row as bool", [](eng::UserStore& s) { s.setBoolForKey("TuteOn", false); }, 14 + 3 * 7,
         "TuteOn", "1"},
        {"int row out of any range",
         [](eng::UserStore& s) { s.setIntegerForKey("W2ScoreBracket", INT_MIN); }, 14 + 3 * 7,
         "W2ScoreBracket", "-2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store = eng::UserStore::create("");
        c.damage(*store);
        auto rows = Tuning::buildLoadout(*store);
        EXPECT_EQ(rows.size(), c.rows);
        const SettingsLoadout* r = find(rows, c.key);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(Tuning::storedText(*store, *r), c.shown);
    }
    // The line comes from the first case. It is still there after the loop because replacing the
    // store does not clear logLines.
    EXPECT_TRUE(logged("NoOfWaves 2147483647 is outside 0..20; 20 is used"));
}

// What typing into a row and pressing return stores, per kind of row.
TEST_F(SettingsLoadoutTest, TypedTextPerRowKind) {
    struct Case {
        const char* key;
        const char* typed;
        Kind kind;
        const char* stored;   // what the row shows afterwards (storedText)
        const char* boxText;  // what the box is set to; "" leaves it as typed
    };
    // Text counts as a number when it starts with one: "12abc" gives 12 and " +8" gives 8. An
    // integer row cuts the fraction towards zero, so -2.5 becomes -2, and too large a number stops
    // at the type's limit: 9999999999 becomes 2147483647. A decimal row stops at the largest
    // finite float. The test for -1403 comes before the wave count is held to 0..20; otherwise it
    // would be stored as 0. The box text is replaced when the number was changed or the default
    // restored, so "1e3" stays as typed.
    const Case cases[] = {
        // An integer row.
        {"RocketType", "12", Kind::Stored, "12", ""},
        {"RocketType", "2.75", Kind::Stored, "2", "2"},
        {"RocketType", "-7", Kind::Stored, "-7", ""},
        {"RocketType", "-2.5", Kind::Stored, "-2", "-2"},
        {"RocketType", "abc", Kind::RestoredDefault, "0", "0"},
        {"RocketType", "", Kind::RestoredDefault, "0", "0"},
        {"RocketType", "-", Kind::RestoredDefault, "0", "0"},
        {"RocketType", ".5", Kind::RestoredDefault, "0", "0"},
        {"RocketType", "12abc", Kind::Stored, "12", ""},
        {"RocketType", " +8", Kind::Stored, "8", ""},
        {"RocketType", "1e3", Kind::Stored, "1000", ""},
        {"RocketType", "-1403", Kind::Ignored, "0", ""},
        {"RocketType", "-1403.00", Kind::Ignored, "0", ""},
        {"RocketType", "-1403.5", Kind::Stored, "-1403", "-1403"},
        {"RocketType", "9999999999", Kind::Stored, "2147483647", "2147483647"},
        {"RocketType", "-9999999999", Kind::Stored, "-2147483648", "-2147483648"},
        {"RocketType", "1e400", Kind::Stored, "2147483647", "2147483647"},
        // A decimal row.
        {"RocketScale", "0.3", Kind::Stored, "0.300000", ""},
        {"RocketScale", "4", Kind::Stored, "4.000000", ""},
        {"RocketScale", "-0.5", Kind::Stored, "-0.500000", ""},
        {"RocketScale", "x1", Kind::RestoredDefault, "0.150000", "0.150000"},
        {"RocketScale", "", Kind::RestoredDefault, "0.150000", "0.150000"},
        {"RocketScale", "-1403.0", Kind::Ignored, "0.150000", ""},
        {"RocketScale", "1e-400", Kind::Stored, "0.000000", ""},
        {"RocketScale", "1e39", Kind::Stored, "340282346638528859811704183484516925440.000000",
         "340282346638528859811704183484516925440.000000"},
        {"RocketScale", "-1e400", Kind::Stored, "-340282346638528859811704183484516925440.000000",
         "-340282346638528859811704183484516925440.000000"},
        // The wave count, held to 0..20.
        {"NoOfWaves", "5", Kind::Stored, "5", ""},
        {"NoOfWaves", "21", Kind::Stored, "20", "20"},
        {"NoOfWaves", "9999999999", Kind::Stored, "20", "20"},
        {"NoOfWaves", "-3", Kind::Stored, "0", "0"},
        {"NoOfWaves", "-1403", Kind::Ignored, "3", ""},
        {"NoOfWaves", "many", Kind::RestoredDefault, "3", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " <- \"" + c.typed + "\"");
        // A fresh store makes the row's default the starting value, so an ignored number shows the
        // default afterwards.
        store = eng::UserStore::create("");
        SettingsLoadout r = row(c.key);
        Tuning::TypedOutcome out = Tuning::applyTypedText(*store, r, c.typed);
        EXPECT_EQ(out.kind, c.kind);
        // Reads the value back through the store, so this checks what was really written and not
        // only what the outcome reports.
        EXPECT_EQ(Tuning::storedText(*store, r), c.stored);
        EXPECT_EQ(out.boxText, c.boxText);
        // Letters store the default; an ignored number leaves the key unwritten.
        EXPECT_EQ(store->hasKey(c.key), c.kind != Kind::Ignored);
    }
}

TEST_F(SettingsLoadoutTest, ATypedNumberIsLoggedAndStoredWithTheRowsType) {
    SettingsLoadout scale = row("W1AsteroidSpawnTime");
    Tuning::applyTypedText(*store, scale, "2.25");
    EXPECT_TRUE(logged("Num is 2.25"));
    EXPECT_FLOAT_EQ(store->getFloatForKey("W1AsteroidSpawnTime", -1), 2.25f);
    // The integer getter gives its fallback of -1 for a key that holds a float, which proves the
    // stored type.
    EXPECT_EQ(store->getIntegerForKey("W1AsteroidSpawnTime", -1), -1) << "stored as a float";

    SettingsLoadout bracket = row("W1ScoreBracket");
    Tuning::applyTypedText(*store, bracket, "250.9");
    // The log shows the number as typed, with two decimals, before the integer row cuts it down to
    // 250.
    EXPECT_TRUE(logged("Num is 250.90"));
    EXPECT_EQ(store->getIntegerForKey("W1ScoreBracket", -1), 250);

    // Needed because the two numbers above have already logged "Num is", which would make the next
    // check fail.
    logLines.clear();
    Tuning::applyTypedText(*store, bracket, "zz");
    EXPECT_FALSE(logged("Num is")) << "text that is not a number is not logged as one";
    // The default of 100 replaces the 250 stored a moment ago, so the text did not simply leave
    // the old value in place.
    EXPECT_EQ(store->getIntegerForKey("W1ScoreBracket", -1), 100);
}

// Whatever a keyboard hands a box, the row keeps a value it can hold: finite, and a wave count
// within 0..20 (the sanitizer builds also catch any out-of-range conversion on the way).
TEST_F(SettingsLoadoutTest, AnyTextLeavesEveryRowWithAValueItCanHold) {
    // Made of the characters that numbers are built from, so many texts are nearly valid, with
    // blanks, a comma, a letter and bytes above 0x7F, which are negative where char is signed.
    const std::string alphabet = "0123456789+-.eE \t,x\xC3\xA9\xFF";
    // The standard fixes this generator's output for a given seed, and taking remainders directly
    // avoids distributions, whose results differ between libraries. A failing text can therefore
    // be produced again.
    std::mt19937 random(1403);
    // Built once, before anything is stored. The rows stay valid for the whole run because no
    // round writes "ModeType", so the keys never change.
    const SettingsLoadout rows[] = {row("RocketType"), row("RocketScale"), row("NoOfWaves"),
                                    row("W1ScoreBracket")};
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        const size_t length = random() % 40;
        for (size_t i = 0; i < length; ++i)
            text += alphabet[random() % alphabet.size()];
        // Runs of 1 to 400 nines pass the limits of int, float and double in turn. Since 7 and 4
        // share no factor, these long numbers reach all four rows in time.
        if (round % 7 == 0) text = std::string(random() % 400 + 1, '9');  // longer than any type
        const SettingsLoadout& r = rows[round % 4];
        Tuning::applyTypedText(*store, r, text);
        if (r.isFloat) {
            // The row's default is the fallback, so a key that has not been written yet passes as
            // well.
            EXPECT_TRUE(std::isfinite(store->getFloatForKey(r.key, r.defaultFloat))) << text;
        } else if (r.key == "NoOfWaves") {
            int n = store->getIntegerForKey(r.key, r.defaultInt);
            EXPECT_TRUE(n >= 0 && n <= Tuning::kMaxWaves) << text;
        }
    }
    // Whatever wave count the random texts left behind, a list built from this store stays within
    // 20 waves.
    EXPECT_LE(Tuning::buildLoadout(*store).size(), 14u + 20u * 7u);
}

}  // namespace
