// The settings tabs and the credits picture that drop from the top of the title. The tabs
// come with the settings panels; until then the settings button and the back key walk the
// same states (closed, settings, credits) with the same timings, showing nothing.
#include "game/title/TitleScene.h"

void TitleScene::buildSettingsTabs() {
    // The six tabs are added here, each to `buttons` with its tag, and creditsPanel above them.
    tabTopY = visibleSize.height;
}

void TitleScene::syncTabGraphics(float) {}

void TitleScene::showSettings(float) {
    settingsOpen = true;
}

void TitleScene::hideSettings(float) {
    settingsOpen = false;
}

void TitleScene::showCredits(float) {
    settingsOpen = false;
    creditsOpen = true;
    scheduleRestore(0.8f);
}

void TitleScene::hideCredits(float) {
    settingsOpen = true;
    creditsOpen = false;
    scheduleRestore(0.7f);
}

void TitleScene::hideCreditsToLogo(float) {
    creditsOpen = false;
}
