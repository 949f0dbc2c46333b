#include "engine/host/Host.h"

#include "engine/host/NullHost.h"

namespace eng {

namespace {
HostCaller* gHost = nullptr;
}

HostCaller& getHost() {
    static NullHost none;
    return gHost ? *gHost : none;
}

void setHost(HostCaller* host) {
    gHost = host;
}

}  // namespace eng
