// The "no host at all" backend: every lookup fails, so every call returns its fallback.
#pragma once

#include "engine/host/HostCaller.h"

namespace eng {

class NullHost : public HostCaller {
  protected:
    Outcome invoke(const HostMethod&, const HostSignature&, std::span<const HostValue>,
                   HostValue&) override {
        return Outcome::missing;
    }
};

}  // namespace eng
