// The one table of scene tags. The running scene is known by its node tag: host callbacks and
// application-level operations test it before they touch a scene.
#pragma once

namespace SceneTags {
constexpr int kTitle = 1;
constexpr int kGame = 2;
constexpr int kCapsule = 3;
constexpr int kSplash = 4;
constexpr int kDebug = 5;
}  // namespace SceneTags
