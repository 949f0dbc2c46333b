// The composition root: the one place that knows every scene. A front-end (the Android entry,
// the desktop run, a test's or benchmark's fixture) installs the scenes once before it
// launches the app; everything else reaches a scene through the scene flow's hand-overs.
#pragma once

namespace GameRoot {

// Gives the scene flow a builder for every scene, and the round its end's screens. The first scene
// is the splash, or on a developer start (GameApp::startupScene, GameApp::startupMode) that scene
// or straight a round.
void installScenes();

}  // namespace GameRoot
