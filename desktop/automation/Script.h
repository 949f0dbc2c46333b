// Scripted runs: a line-based text file of timed events.
//
//     # comments start with '#'; blank lines are skipped
//     0.5   touch down 540,300        seconds since the start (or 0.5s)
//     +10f  touch move 540,900        10 frames after the previous event (+0.25s also works)
//     +1f   touch up 540,900
//     120f  tap 50%,10%               frame 120; coordinates may be percentages of the window
//     +1s   tap tag:1                 the centre of the first shown kit button (else node)
//     +1s   tap frame:PAUSEquit.png   ... whose tag, or sprite frame, is the one named
//     2.0   key back                  back | menu | enter | backspace
//     2.0   type 12.5                 text for the focused edit box, as the window's keyboard
//     2.0   background                enter background; "foreground" returns
//     3.0   host onVideoRewarded 25   a host callback by its exported name, with arguments
//     3.5   screenshot title          writes title.png in the screenshot folder
//     3.5   dump title                writes title.json there
//     3.5   dump everything all       the same, hidden nodes included (with "visible": false)
//     3.5   draw                      draws the frame and waits until it is made, writing nothing
//     3.5   score 12345               sets the round being played to that score (to reach an
//                                     extra-life offer or a new best without playing for it)
//     4.0   wait                      nothing but time passing
//     5.0   quit                      ends the run here
//
// Coordinates are scene points with y counting upward from the bottom edge (as in dumps). Touch ids
// default to 0. Events run in file order and their times never go back. Frames are 1/60 s: time t
// is frame round(t * 60).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "desktop/automation/KitButtons.h"

namespace desktop {

struct ScriptCoord {
    float value = 0;
    bool percent = false;  // value is a percentage of the visible width or height
};

struct ScriptEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        Tap,
        KeyBack,
        KeyMenu,
        KeyEnter,
        KeyBackspace,  // edits a focused edit box, else the back key
        Type,
        Background,
        Foreground,
        Host,
        Screenshot,
        Dump,
        Draw,
        Score,
        Wait,
        Quit
    };
    int line = 0;       // 1-based line in the file
    int64_t frame = 0;  // the event happens once this many frames have run
    Kind kind = Kind::Wait;
    ScriptCoord x, y;                 // touches
    std::optional<TapTarget> target;  // a tap on a named node instead of at x, y
    bool withHidden = false;          // a dump that lists hidden nodes too
    int touchId = 0;
    std::string name;               // host callback, screenshot or dump name; typed text
    std::vector<std::string> args;  // host callback arguments
    int64_t number = 0;             // a score
};

struct Script {
    std::string fileName;
    std::vector<ScriptEvent> events;
    int64_t lastFrame() const { return events.empty() ? 0 : events.back().frame; }
};

// Null when the text is bad; error reads "FILE:LINE: problem".
std::optional<Script> parseScript(const std::string& text, const std::string& fileName,
                                  std::string& error);
std::optional<Script> loadScript(const std::string& path, std::string& error);

}  // namespace desktop
