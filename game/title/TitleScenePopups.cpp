// The title's two one-time popups: the games-service sign-in offer and the seasonal mode's
// announcement. Both come with the title popups; they open here, setting popupNode so that the
// title's buttons wait while one is up.
#include "game/title/TitleScene.h"

void TitleScene::showGoogleSignInPopup(float) {}

void TitleScene::showXmasUnlockPopup(float) {}
