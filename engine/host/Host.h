// The host the app talks to, chosen by the front-end at start-up: the desktop's in-process
// host, a JavaVM on Android, or none (the default: every call falls back).
#pragma once

#include "engine/host/HostCaller.h"

namespace eng {

HostCaller& getHost();
// Not owned; must outlive its use. Null restores "no host".
void setHost(HostCaller* host);

}  // namespace eng
