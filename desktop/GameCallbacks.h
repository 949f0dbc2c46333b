// The game's exported host callbacks, by their exported names, for scripts and the simulated
// host.
#pragma once

#include "desktop/HostCallbacks.h"

namespace eng::desktop {

void registerGameCallbacks(HostCallbacks& callbacks);

}  // namespace eng::desktop
