#include "game/gameplay/debug/SettingsLoadout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/store/UserStore.h"

namespace Tuning {

namespace {

struct RowSpec {
    const char* title;
    const char* key;
    bool isFloat;
    double defaultValue;
    const char* description;  // the default is written after it
};

constexpr RowSpec kFixedRows[] = {
    {"TUTORIAL", "TuteOn", false, 1,
     "Tute on or off, 0 = on. Turns itself off after tute. Default "},
    {"ROCKET TYPE", "RocketType", false, 0, "Rocket graphics type. Default "},
    {"ROCKET SCALE", "RocketScale", true, 0.15, "Percentage of screen width. Default "},
    {"ASTEROID SCALE", "AsteroidScale", true, 0.175, "Percentage of screen width. Default "},
    {"DOUBLE-ASTEROID SCALE", "DoubleAsteroidScale", true, 0.25,
     "Percentage of screen width. Default "},
    {"COIN ASTEROID MIN TIME", "CoinAsteroidMin", true, 10.0,
     "Minimum secs for coin asteroid to spawn. Default "},
    {"COIN ASTEROID MAX TIME", "CoinAsteroidMax", true, 20.0,
     "Maximum secs for coin asteroid to spawn. Default "},
    {"% OF 2 COIN ASTEROIDS", "CoinAsteroidDouble", false, 10,
     "Chance of 2 coin asteroids spawning, integer. Default "},
    {"% OF 3 COIN ASTEROIDS", "CoinAsteroidTriple", false, 5,
     "Chance of 3 coin asteroids spawning, integer. Default "},
    {"MODE TYPE", kModeTypeKey, false, 0, "Mode Type. 0 = classic, 1 = lightning. Default "},
};

// Keys and titles take the mode's suffixes.
constexpr RowSpec kModeRows[] = {
    {"ASTEROID TRAVEL TIME", "AsteroidTravelTime", true, 7.0,
     "Time (secs) to get to bottom of screen. Default "},
    {"ROCKET BOOST TIME", "RocketBoostTime", true, 0.25,
     "Time (secs) for initial rocket thrust. Default "},
    {"ROCKET TRAVEL TIME", "RocketTravelTime", true, 2.5,
     "Time (secs) for rocket to get to top of screen after boost. Default "},
    {"NUMBER OF WAVES", kWaveCountKey, false, 3, "Total waves/brackets. Default "},
};

// Titles and keys are "W", the wave number and these, then the mode's suffixes.
constexpr RowSpec kWaveRows[] = {
    {" SCORE BRACKET", "ScoreBracket", false, 100,
     "Max score in this bracket before next, default "},
    {" AST. SPAWN TIME", "AsteroidSpawnTime", true, 1.5,
     "Time (secs) between asteroid spawns. Default "},
    {" % OF 3 AST.", "ChanceOfThree", false, 5,
     "Chance of 3 asteroids spawning, integer. Default "},
    {" % OF 2 AST.", "ChanceOfTwo", false, 15, "Chance of 2 asteroids spawning, integer. Default "},
    {" % OF MULTI AST.", "ChanceOfMulti", false, 5,
     "Chance of larger asteroid on top of smaller, integer. Default "},
    {" % OF LARGE AST.", "ChanceOfLarge", false, 5,
     "Chance of double size asteroid on top of smaller, integer. Default "},
    {" % OF MINE", "ChanceOfMine", false, 1, "Chance of mine. Default 1 "},
};

constexpr int kDefaultWaveCount = 3;

std::string intText(int v) {
    return std::to_string(v);
}
std::string floatText(float v) {
    return std::to_string(v);  // six decimals
}

SettingsLoadout makeRow(const RowSpec& rowSpec, const std::string& titlePrefix,
                        const std::string& keyPrefix, const std::string& titleSuffix,
                        const std::string& keySuffix) {
    SettingsLoadout row;
    row.title = titlePrefix + rowSpec.title + titleSuffix;
    row.key = keyPrefix + rowSpec.key + keySuffix;
    row.isFloat = rowSpec.isFloat;
    row.defaultInt = static_cast<int>(rowSpec.defaultValue);
    row.defaultFloat = static_cast<float>(rowSpec.defaultValue);
    row.description =
        rowSpec.description + (row.isFloat ? floatText(row.defaultFloat) : intText(row.defaultInt));
    return row;
}

bool isWaveCountKey(const std::string& key) {
    return key == std::string(kWaveCountKey) ||
           key == std::string(kWaveCountKey) + kLightningKeySuffix;
}

int clampWaveCount(long long n, const std::string& key) {
    long long clamped = std::clamp<long long>(n, 0, kMaxWaves);
    if (clamped != n)
        eng::log("debug settings: %s %lld is outside 0..%d; %lld is used", key.c_str(), n,
                 kMaxWaves, clamped);
    return static_cast<int>(clamped);
}

float storedFloat(const eng::UserStore& store, const SettingsLoadout& row) {
    float v = store.getFloatForKey(row.key, row.defaultFloat);
    if (std::isfinite(v)) return v;
    eng::log("debug settings: %s holds a value that is not a number; its default is shown",
             row.key.c_str());
    return row.defaultFloat;
}

int storedInt(const eng::UserStore& store, const SettingsLoadout& row) {
    int v = store.getIntegerForKey(row.key, row.defaultInt);
    return isWaveCountKey(row.key) ? clampWaveCount(v, row.key) : v;
}

// Toward zero, held to what an int can hold.
int truncatedInt(double v) {
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::trunc(v), lo, hi));
}

float heldFloat(double v) {
    constexpr double hi = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(v, -hi, hi));
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::vector<SettingsLoadout> buildLoadout(const eng::UserStore& store) {
    std::vector<SettingsLoadout> rows;
    for (const RowSpec& rowSpec : kFixedRows)
        rows.push_back(makeRow(rowSpec, "", "", "", ""));
    bool lightning = store.getIntegerForKey(kModeTypeKey, 0) == 1;
    const std::string keySuffix = lightning ? kLightningKeySuffix : "";
    const std::string titleSuffix = lightning ? kLightningTitleSuffix : "";
    for (const RowSpec& rowSpec : kModeRows)
        rows.push_back(makeRow(rowSpec, "", "", titleSuffix, keySuffix));
    const int waves = storedWaveCount(store, keySuffix);
    for (int n = 1; n <= waves; ++n) {
        const std::string prefix = "W" + std::to_string(n);
        for (const RowSpec& rowSpec : kWaveRows)
            rows.push_back(makeRow(rowSpec, prefix, prefix, titleSuffix, keySuffix));
    }
    return rows;
}

int storedWaveCount(const eng::UserStore& store, const std::string& keySuffix) {
    const std::string key = kWaveCountKey + keySuffix;
    return clampWaveCount(store.getIntegerForKey(key, kDefaultWaveCount), key);
}

bool rebuildsRows(const SettingsLoadout& row) {
    return row.key == kModeTypeKey || isWaveCountKey(row.key);
}

std::string defaultText(const SettingsLoadout& row) {
    return row.isFloat ? floatText(row.defaultFloat) : intText(row.defaultInt);
}

std::string storedText(const eng::UserStore& store, const SettingsLoadout& row) {
    return row.isFloat ? floatText(storedFloat(store, row)) : intText(storedInt(store, row));
}

void storeDefault(eng::UserStore& store, const SettingsLoadout& row) {
    if (row.isFloat)
        store.setFloatForKey(row.key, row.defaultFloat);
    else
        store.setIntegerForKey(row.key, row.defaultInt);
}

TypedNumber readTypedNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size() || !isDigit(text[i])) return {};

    const size_t start = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
    }
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            negativeExponent = text[j++] == '-';
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    double magnitude = 0;
    auto [end, ec] = std::from_chars(text.data() + start, text.data() + i, magnitude,
                                     std::chars_format::general);
    (void)end;
    if (ec == std::errc::result_out_of_range)
        magnitude = negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
    return {true, negative ? -magnitude : magnitude};
}

TypedOutcome applyTypedText(eng::UserStore& store, const SettingsLoadout& row,
                            const std::string& text) {
    TypedOutcome out;
    TypedNumber number = readTypedNumber(text);
    if (!number.isNumber) {
        storeDefault(store, row);
        out.kind = TypedOutcome::Kind::RestoredDefault;
        out.boxText = defaultText(row);
        return out;
    }
    out.typed = number.value;
    eng::log("Num is %.2f", number.value);
    if (number.value == kIgnoredValue) {
        out.kind = TypedOutcome::Kind::Ignored;
        return out;
    }
    out.kind = TypedOutcome::Kind::Stored;
    // A value the row cannot hold as typed (a fraction in an integer row, a number out of
    // range) is stored as near as the row allows, and the box shows what was kept.
    if (row.isFloat) {
        float f = heldFloat(number.value);
        store.setFloatForKey(row.key, f);
        if (std::fabs(number.value) > std::numeric_limits<float>::max()) out.boxText = floatText(f);
    } else {
        int n = truncatedInt(number.value);
        if (isWaveCountKey(row.key)) n = clampWaveCount(n, row.key);
        store.setIntegerForKey(row.key, n);
        if (n != number.value) out.boxText = intText(n);
    }
    return out;
}

}  // namespace Tuning
