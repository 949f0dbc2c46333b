#include "game/title/TitleMarksSwitch.h"

#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/GameApp.h"
#include "game/gameplay/ColourSymbolSlot.h"
#include "game/title/KelvaneScrollMenu.h"
#include "game/title/TitleScene.h"

bool TitleMarksSwitch::on() const {
    return _scene.app->colourSymbolsOn();
}

void TitleMarksSwitch::toggle() {
    _scene.app->setColourSymbols(!on());
    apply();
}

void TitleMarksSwitch::apply() {
    KelvaneScrollMenu* menu = _scene.ships.shipMenu;
    if (!menu) return;
    const bool marks = on();
    for (eng::Node* item : menu->items) {
        if (auto* ship = dynamic_cast<eng::SkeletonAnimation*>(item))
            showColourSymbol(*ship, marks);
    }
}
