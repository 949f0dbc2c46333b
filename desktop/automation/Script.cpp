#include "desktop/automation/Script.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include "desktop/host/TextFile.h"
#include "game/app/GameConfig.h"

namespace desktop {

namespace {

using Kind = ScriptEvent::Kind;

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// "1.5", "1.5s", "90f", each optionally with a leading '+'.
bool parseTime(std::string s, int64_t previous, int64_t& frame, std::string& why) {
    bool relative = !s.empty() && s[0] == '+';
    if (relative) s.erase(0, 1);
    bool frames = !s.empty() && s.back() == 'f';
    if (frames || (!s.empty() && s.back() == 's')) s.pop_back();
    double v = 0;
    if (!parseNumber(s, v) || v < 0 || v > 1e7) {
        why = "bad time (expected seconds like 1.5 or 1.5s, frames like 90f, or +N for later)";
        return false;
    }
    if (frames && v != std::floor(v)) {
        why = "a frame count must be whole";
        return false;
    }
    int64_t f = frames ? static_cast<int64_t>(v) : std::llround(v * 60.0);
    frame = relative ? previous + f : f;
    if (frame < previous) {
        why = "time goes back (events must be in time order)";
        return false;
    }
    return true;
}

bool parseCoord(const std::string& s, ScriptCoord& c) {
    std::string t = s;
    c.percent = !t.empty() && t.back() == '%';
    if (c.percent) t.pop_back();
    double v = 0;
    // Beyond float range the touch would land at infinity.
    if (!parseNumber(t, v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
    c.value = static_cast<float>(v);
    return true;
}

bool parsePoint(const std::string& s, ScriptEvent& e) {
    size_t comma = s.find(',');
    if (comma == std::string::npos) return false;
    return parseCoord(s.substr(0, comma), e.x) && parseCoord(s.substr(comma + 1), e.y);
}

bool validName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// "tag:N" or "frame:NAME".
bool parseTapTarget(const std::string& word, ScriptEvent& e, std::string& why) {
    TapTarget t;
    if (word.rfind("tag:", 0) == 0) {
        double tag = 0;
        if (!parseNumber(word.substr(4), tag) || tag != std::floor(tag) || tag < INT_MIN ||
            tag > INT_MAX) {
            why = "bad tag in \"" + word + "\" (expected a whole number)";
            return false;
        }
        t.tag = static_cast<int>(tag);
    } else {
        t.by = TapTarget::By::Frame;
        t.frame = word.substr(6);
        if (t.frame.empty()) {
            why = "frame: needs a sprite frame name";
            return false;
        }
    }
    e.target = t;
    return true;
}

// Fills e from the words after the time; false with `why` when they make no event.
bool parseCommand(const std::vector<std::string>& w, ScriptEvent& e, std::string& why) {
    const std::string& cmd = w[1];
    size_t n = w.size();
    auto expectCount = [&](size_t lo, size_t hi, const char* usage) {
        if (n >= lo && n <= hi) return true;
        why = std::string("usage: ") + usage;
        return false;
    };
    if (cmd == "touch" || cmd == "tap") {
        bool tap = cmd == "tap";
        size_t pointAt = tap ? 2 : 3;
        if (!expectCount(pointAt + 1, pointAt + 2,
                         tap ? "tap X,Y|tag:N|frame:NAME [ID]" : "touch down|move|up X,Y [ID]")) {
            return false;
        }
        if (tap) {
            e.kind = Kind::Tap;
        } else if (w[2] == "down") {
            e.kind = Kind::TouchDown;
        } else if (w[2] == "move") {
            e.kind = Kind::TouchMove;
        } else if (w[2] == "up") {
            e.kind = Kind::TouchUp;
        } else {
            why = "touch phase must be down, move or up, not \"" + w[2] + "\"";
            return false;
        }
        if (tap && (w[pointAt].rfind("tag:", 0) == 0 || w[pointAt].rfind("frame:", 0) == 0)) {
            if (!parseTapTarget(w[pointAt], e, why)) return false;
        } else if (!parsePoint(w[pointAt], e)) {
            why = "bad point \"" + w[pointAt] + "\" (expected X,Y in points or percentages, " +
                  (tap ? "tag:N or frame:NAME)" : "not tag:N or frame:NAME)");
            return false;
        }
        if (n == pointAt + 2) {
            double id = 0;
            if (!parseNumber(w[pointAt + 1], id) || id < 0 || id > 31 || id != std::floor(id)) {
                why = "touch id must be a whole number 0..31";
                return false;
            }
            e.touchId = static_cast<int>(id);
        }
        return true;
    }
    if (cmd == "key") {
        if (!expectCount(3, 3, "key back|menu|enter|backspace")) return false;
        if (w[2] == "back")
            e.kind = Kind::KeyBack;
        else if (w[2] == "menu")
            e.kind = Kind::KeyMenu;
        else if (w[2] == "enter")
            e.kind = Kind::KeyEnter;
        else if (w[2] == "backspace")
            e.kind = Kind::KeyBackspace;
        else {
            why = "unknown key \"" + w[2] + "\" (back, menu, enter or backspace)";
            return false;
        }
        return true;
    }
    if (cmd == "type") {
        if (!expectCount(3, 64, "type TEXT")) return false;
        e.kind = Kind::Type;
        for (size_t i = 2; i < n; ++i)
            e.name += (i > 2 ? " " : "") + w[i];
        return true;
    }
    if (cmd == "host") {
        if (!expectCount(3, 64, "host NAME [ARG ...]")) return false;
        e.kind = Kind::Host;
        e.name = w[2];
        e.args.assign(w.begin() + 3, w.end());
        return true;
    }
    if (cmd == "screenshot" || cmd == "dump") {
        bool dump = cmd == "dump";
        if (!expectCount(3, dump ? 4 : 3, dump ? "dump NAME [all]" : "screenshot NAME"))
            return false;
        if (n == 4 && w[3] != "all") {
            why = "usage: dump NAME [all]";
            return false;
        }
        e.withHidden = n == 4;
        if (!validName(w[2])) {
            why = "name \"" + w[2] + "\" may hold only letters, digits, '_', '-' and '.'";
            return false;
        }
        e.kind = cmd == "dump" ? Kind::Dump : Kind::Screenshot;
        e.name = w[2];
        return true;
    }
    if (cmd == "score") {
        if (!expectCount(3, 3, "score N")) return false;
        double v = 0;
        if (!parseNumber(w[2], v) || v != std::floor(v) || v < 0 || v > GameConfig::kMaxScore) {
            why = "a score must be a whole number 0.." + std::to_string(GameConfig::kMaxScore);
            return false;
        }
        e.kind = Kind::Score;
        e.number = static_cast<int64_t>(v);
        return true;
    }
    struct Bare {
        const char* word;
        Kind kind;
    };
    for (Bare b : {Bare{"wait", Kind::Wait}, Bare{"quit", Kind::Quit}, Bare{"draw", Kind::Draw},
                   Bare{"background", Kind::Background}, Bare{"foreground", Kind::Foreground}}) {
        if (cmd == b.word) {
            if (!expectCount(2, 2, b.word)) return false;
            e.kind = b.kind;
            return true;
        }
    }
    why = "unknown command \"" + cmd + "\"";
    return false;
}

}  // namespace

std::optional<Script> parseScript(const std::string& text, const std::string& fileName,
                                  std::string& error) {
    Script script;
    script.fileName = fileName;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    int64_t previous = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::vector<std::string> words = splitWords(line);
        if (words.empty()) continue;
        ScriptEvent e;
        e.line = lineNo;
        std::string why;
        if (words.size() < 2) {
            why = "expected a time and a command";
        } else if (parseTime(words[0], previous, e.frame, why)) {
            parseCommand(words, e, why);
        }
        if (!why.empty()) {
            error = fileName + ":" + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        }
        previous = e.frame;
        script.events.push_back(std::move(e));
    }
    return script;
}

std::optional<Script> loadScript(const std::string& path, std::string& error) {
    std::optional<std::string> text = readTextFile(path, error);
    if (!text) return std::nullopt;
    return parseScript(*text, path, error);
}

}  // namespace desktop
