/*
 * Logs a missing name once per skeleton, keyed by kind and name together, so a bone and a slot of
 * one name are each reported.
 */
#include "engine/skeleton/internal/MissingName.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonData.h"

namespace eng {

void logMissingName(const SkeletonData& data, const char* kind, std::string_view name) {
    if (!data.reportedMissing.insert(std::string(kind) + ":" + std::string(name)).second) return;
    log("skeleton %s: no %s '%.*s'", data.fileName.c_str(), kind, static_cast<int>(name.size()),
        name.data());
}

}  // namespace eng
