// JSON snapshots of a run, the end-to-end test interface: the running scene, the tree of
// visible nodes (hidden ones too on request), the screen kit's buttons, the persistent store
// and the host calls since the previous dump.
//
//     { "frame": 120, "time": 2.0, "winSize": [1080, 1920], "safeArea": [0, 102, 1125, 2202],
//       "drawCalls": 14,
//       "scene": { "tag": 2, "name": "", "type": "Scene" },
//       "nodes": { "type": "Scene", "tag": 2, "name": "", "z": 0, "opacity": 255,
//                  "visible": true, "bbox": [x, y, w, h], "children": [ ... ] },
//       "buttons": [ { "tag": 1, "name": "", "frame": "pauseButton.png",
//                      "rect": [x, y, w, h], "shown": true, "armed": true }, ... ],
//       "store": { "plmzkC1": 120, ... }, "hostCalls": [ "...", ... ],
//       "audio": [ "playEffect buttonPress.ogg ...", ... ] }
//
// bbox, rect and safeArea are world points (y up). Node kinds add their own fields (sprite frame,
// label text, skin and animation) through describers keyed by their getDescription().
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {
class Node;
}

namespace desktop {

using DumpValue = std::variant<bool, int, double, std::string>;
struct DumpField {
    std::string key;
    DumpValue value;
};

// Adds fields for one node kind.
using NodeDescriber = std::function<void(const eng::Node& node, std::vector<DumpField>& fields)>;

// One button of the screen kit, as automation sees it (see KitButtons.h).
struct DumpButton {
    int tag = -1;
    std::string name, frame;
    eng::Rect rect;  // world points
    bool shown = false, armed = false;
};

struct DumpInput {
    const eng::Node* scene = nullptr;  // the running scene, or null
    bool includeHidden = false;        // list hidden nodes (and their subtrees) too
    uint64_t frame = 0;
    double time = 0;
    eng::Size winSize;
    eng::Rect safeArea;                  // what no cutout or system bar covers
    std::optional<size_t> drawCalls;     // the renderer's, in the latest frame it began
    std::vector<DumpField> store;        // every key of the persistent store
    std::vector<std::string> hostCalls;  // since the last dump
    std::vector<std::string> audioCalls;
    std::vector<DumpButton> buttons;
};

class SceneDump {
  public:
    static SceneDump& shared();
    void addDescriber(const std::string& description, NodeDescriber describer);
    std::string toJson(const DumpInput& input) const;

  private:
    std::map<std::string, NodeDescriber> _describers;
};

// The node kinds the engine has (sprites, labels, particles, skeletons, render textures).
void addEngineDescribers(SceneDump& dump);
// Skin, current animation and loop of any skeletal node.
void describeSkeleton(const eng::Node& node, std::vector<DumpField>& fields);
// Texture, tint ("r,g,b"), frame and frame rectangle of any sprite.
void describeSprite(const eng::Node& node, std::vector<DumpField>& fields);
// The game's own nodes: asteroids and rockets with their marks.
void addGameDescribers(SceneDump& dump);

// A parsed dump, for tests and tools that read dumps back.
struct DumpedNode {
    std::string type, name;
    int tag = -1, z = 0, opacity = 255;
    bool visible = true;
    eng::Rect bbox;
    std::map<std::string, DumpValue> fields;
    std::vector<DumpedNode> children;
    // Depth-first search by name; null when absent.
    const DumpedNode* find(const std::string& nodeName) const;
};
struct ParsedDump {
    uint64_t frame = 0;
    double time = 0;
    std::optional<uint64_t> drawCalls;
    std::optional<eng::Rect> safeArea;
    std::optional<int> sceneTag;
    std::string sceneName;
    std::optional<DumpedNode> root;
    std::map<std::string, DumpValue> store;
    std::vector<std::string> hostCalls, audioCalls;
    std::vector<DumpButton> buttons;
};
std::optional<ParsedDump> parseDump(const std::string& json, std::string& error);

}  // namespace desktop
