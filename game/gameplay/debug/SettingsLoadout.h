// The developer tuning values: one row per stored key, with its caption, its description and
// its default, and what typing into a row does to the store. The gameplay does not read these
// keys; the debug scene is their only editor.
//
// Every stored value is outside data: a value of the wrong type, out of range or not finite
// reads as the row's default (the wave count is clamped), so no store can make the list huge.
#pragma once

#include <string>
#include <vector>

namespace eng {
class UserStore;
}

struct SettingsLoadout {
    std::string title;        // the row's caption
    std::string description;  // ends in "Default " and the default
    bool isFloat = false;
    std::string key;  // the store key
    int defaultInt = 0;
    float defaultFloat = 0;
};

namespace Tuning {

constexpr const char* kModeTypeKey = "ModeType";
constexpr const char* kWaveCountKey = "NoOfWaves";  // before the mode's key suffix
constexpr const char* kLightningKeySuffix = "Lightning";
constexpr const char* kLightningTitleSuffix = " L'NING";
// A stored or typed wave count is held to this range: every wave adds seven rows.
constexpr int kMaxWaves = 20;
// Typing exactly this number leaves the stored value alone.
constexpr double kIgnoredValue = -1403.0;

// The rows for what the store holds now: the fixed rows, the mode's rows (suffixed when the
// stored mode type is 1) and seven rows for each stored wave.
std::vector<SettingsLoadout> buildLoadout(const eng::UserStore& store);

// The wave count stored under "NoOfWaves" + keySuffix (default 3), clamped to 0..kMaxWaves.
int storedWaveCount(const eng::UserStore& store, const std::string& keySuffix);
// True for the rows whose change rebuilds the list: the mode type and the wave count (in
// either mode).
bool rebuildsRows(const SettingsLoadout& row);

// A row's default, and the value stored for it read with that default, as the boxes show
// them: integers in decimal, floats with six decimals.
std::string defaultText(const SettingsLoadout& row);
std::string storedText(const eng::UserStore& store, const SettingsLoadout& row);
void storeDefault(eng::UserStore& store, const SettingsLoadout& row);

// The number typed text starts with, when it starts with one as integer parsing reads it
// (spaces, a sign, a digit); digits, a fraction and an exponent are read on from there.
// Values beyond a double's range come back infinite, those too small as zero.
struct TypedNumber {
    bool isNumber = false;
    double value = 0;
};
TypedNumber readTypedNumber(const std::string& text);

// What typing `text` and return into a row did. The store is changed but not flushed.
struct TypedOutcome {
    enum class Kind { RestoredDefault, Stored, Ignored } kind = Kind::Ignored;
    double typed = 0;     // the number read (Stored, Ignored)
    std::string boxText;  // what the box should show now; empty: leave the box as typed
};
TypedOutcome applyTypedText(eng::UserStore& store, const SettingsLoadout& row,
                            const std::string& text);

}  // namespace Tuning
