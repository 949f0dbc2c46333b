#include "game/gameplay/RoundEnd.h"

#include <utility>

namespace {
RoundEnd::Factory& installed() {
    static RoundEnd::Factory factory;
    return factory;
}
}  // namespace

void RoundEnd::install(Factory factory) {
    installed() = std::move(factory);
}

std::unique_ptr<RoundEnd> RoundEnd::createFor(GameScene& scene) {
    return installed() ? installed()(scene) : nullptr;
}
