// The host part of the app on the desktop: the methods the game calls through the host-call
// utility, registered in-process by class path, name and signature. Localised texts come from
// Android-style res/values*/strings.xml files; videos, the quit question and the games service
// with its own screens are simulated (DesktopVideos, DesktopQuitDialog, DesktopGamesService,
// DesktopServicePanel); the rest answers from the host configuration.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "desktop/host/DesktopGamesService.h"
#include "desktop/host/DesktopQuitDialog.h"
#include "desktop/host/DesktopServicePanel.h"
#include "desktop/host/DesktopVideos.h"
#include "desktop/host/HostConfig.h"
#include "engine/host/RegistryHost.h"

namespace desktop {

class DesktopHost : public eng::RegistryHost {
  public:
    // resDir holds values/, values-ja/, ...; lang "" means English.
    DesktopHost(const std::string& resDir, const std::string& lang, const HostConfig& config);
    ~DesktopHost() override;

    // The text for a key in the host's language, falling back to English, then to the key.
    std::string localised(const std::string& key) const;
    const std::string& language() const { return _lang; }

    // Paths the game asked to share, oldest first.
    const std::vector<std::string>& sharedPictures() const { return _shared; }

    DesktopVideos& videos() { return _videos; }
    DesktopQuitDialog& quitDialog() { return _quit; }
    DesktopGamesService& gamesService() { return _games; }
    DesktopServicePanel& servicePanel() { return _servicePanel; }

    static std::map<std::string, std::string> readStrings(const std::string& file);

  private:
    void registerMethods();
    void share(const std::string& dir);

    std::string _lang;
    HostConfig _config;
    std::map<std::string, std::string> _texts;    // the language's own
    std::map<std::string, std::string> _english;  // fallback
    mutable std::set<std::string> _missing;       // keys already reported as missing
    std::vector<std::string> _shared;
    DesktopVideos _videos;
    DesktopQuitDialog _quit;
    DesktopServicePanel _servicePanel;  // the games service's screens; outlives _games
    DesktopGamesService _games;
};

}  // namespace desktop
