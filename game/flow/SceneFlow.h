// Scene flow: the first scene and every hand-over. Exactly one scene runs at a time; every
// hand-over replaces the running scene with a freshly built one, without a transition. Screens
// and the application object hand over through these functions, never by building another
// scene themselves, so the flow can change in one place.
#pragma once

class SceneBase;

namespace SceneFlow {

// Runs the scene the app opens with.
void runFirstScene();
// Hands over to the title. Until the title scene exists this starts a new round, as the game
// always has.
void goToTitle();
// Hands over to a new game scene: a restart, play again, or the continuation of an extra life
// (which GameApp's carry-over fields describe).
void goToGame();
// Hands over to the developer tuning scene. No screen of the game opens it; a developer build
// does (GameApp::startupScene).
void goToDebug();
// Hands over to the capsule machine (from the title or the game-over screen).
void goToCapsule();

// The running scene when it is one of ours, else null.
SceneBase* runningScene();
// The running scene when it is one of ours with that tag (SceneTags.h), else null.
SceneBase* runningScene(int tag);

}  // namespace SceneFlow
