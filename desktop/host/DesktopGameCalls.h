// How the desktop host calls the game back: by the exported name of the native callback, as the
// Android host would, through the registry the game fills (desktop/ExportedCallbacks). Always on
// the engine thread: the host's timers and overlays run inside the frame loop.
#pragma once

#include <string>
#include <vector>

namespace desktop {

inline constexpr const char* kActivityCallback = "Java_com_kelvanestudios_hueshot_HueshotActivity_";
inline constexpr const char* kVideoCallback = "Java_com_kelvanestudios_hueshot_HSSupersonicHelper_";
inline constexpr const char* kSignInCallback =
    "Java_com_kelvanestudios_hueshot_GoogleAndEngineActivity_signInSucceededGameoverCheck";

bool hasGameCallback(const std::string& name);
// False, with one log line, when the game has no such callback or refused the arguments.
bool callGame(const std::string& name, const std::vector<std::string>& args = {});

}  // namespace desktop
