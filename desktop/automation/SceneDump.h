// JSON snapshots of a run, the end-to-end test interface: the running scene, the tree of
// visible nodes, the persistent store and the host calls since the previous dump.
//
//     { "frame": 120, "time": 2.0, "winSize": [1080, 1920],
//       "scene": { "tag": 2, "name": "", "type": "Scene" },
//       "nodes": { "type": "Scene", "tag": 2, "name": "", "z": 0, "opacity": 255,
//                  "bbox": [x, y, w, h], "children": [ ... ] },
//       "store": { "plmzkC1": 120, ... }, "hostCalls": [ "...", ... ],
//       "audio": [ "playEffect buttonPress.ogg ...", ... ] }
//
// bbox is the node's bounding box in world points (y up). Node kinds add their own fields
// (sprite frame, label text, skin and animation) through describers keyed by their
// getDescription().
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

struct DumpInput {
    const eng::Node* scene = nullptr;  // the running scene, or null
    uint64_t frame = 0;
    double time = 0;
    eng::Size winSize;
    std::vector<DumpField> store;        // every key of the persistent store
    std::vector<std::string> hostCalls;  // since the last dump
    std::vector<std::string> audioCalls;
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

// A parsed dump, for tests and tools that read dumps back.
struct DumpedNode {
    std::string type, name;
    int tag = -1, z = 0, opacity = 255;
    eng::Rect bbox;
    std::map<std::string, DumpValue> fields;
    std::vector<DumpedNode> children;
    // Depth-first search by name; null when absent.
    const DumpedNode* find(const std::string& nodeName) const;
};
struct ParsedDump {
    uint64_t frame = 0;
    double time = 0;
    std::optional<int> sceneTag;
    std::string sceneName;
    std::optional<DumpedNode> root;
    std::map<std::string, DumpValue> store;
    std::vector<std::string> hostCalls, audioCalls;
};
std::optional<ParsedDump> parseDump(const std::string& json, std::string& error);

}  // namespace desktop
