#include "desktop/host/DesktopLanguage.h"

#include <cctype>
#include <cstdlib>

namespace desktop {

std::string languageFromLocale(const std::string& locale) {
    // language[_territory][.codeset][@modifier]
    std::string name = locale.substr(0, locale.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return "en";
    size_t sep = name.find_first_of("_-");
    std::string lang = name.substr(0, sep);
    for (char& c : lang)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lang != "zh" || sep == std::string::npos) return lang;
    std::string region = name.substr(sep + 1);
    for (char& c : region)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Hong Kong and Macau write traditional characters, like Taiwan.
    if (region == "HK" || region == "MO") region = "TW";
    return region.empty() ? lang : lang + "-" + region;
}

std::string languageFromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (value && *value) return languageFromLocale(value);
    }
    return "en";
}

std::string resolveLanguage(const std::string& requested) {
    return requested.empty() ? languageFromEnvironment() : requested;
}

}  // namespace desktop
