// The host part of the app on the desktop: the methods the game calls through the host-call
// utility, registered in-process by class path, name and signature. Localised texts come from
// Android-style res/values*/strings.xml files; the rest answers from the host configuration.
#pragma once

#include <map>
#include <string>

#include "desktop/HostConfig.h"
#include "engine/host/RegistryHost.h"

namespace eng::desktop {

class DesktopHost : public RegistryHost {
  public:
    // resDir holds values/, values-ja/, ...; lang "" means English.
    DesktopHost(const std::string& resDir, const std::string& lang, const HostConfig& config);

    // The text for a key in the host's language, falling back to English, then to the key.
    std::string localised(const std::string& key) const;
    const std::string& language() const { return _lang; }

  private:
    void registerMethods();
    static std::map<std::string, std::string> readStrings(const std::string& file);

    std::string _lang;
    HostConfig _config;
    std::map<std::string, std::string> _texts;    // the language's own
    std::map<std::string, std::string> _english;  // fallback
};

}  // namespace eng::desktop
