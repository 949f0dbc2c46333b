// The game's exported host callbacks, by their exported names, for scripts and the simulated
// host.
#pragma once

#include "desktop/host/ExportedCallbacks.h"

namespace desktop {

void registerGameCallbacks(ExportedCallbacks& callbacks);

}  // namespace desktop
