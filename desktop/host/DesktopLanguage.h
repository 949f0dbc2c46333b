// The language code the desktop host reports, in the form an Android activity gives it:
// "en", "ja", "ru", ... and "zh-CN" / "zh-TW" for Chinese, whose region picks the script.
#pragma once

#include <string>

namespace desktop {

// "ja_JP.UTF-8" -> "ja", "zh_CN.UTF-8" -> "zh-CN", "C" / "POSIX" / "" -> "en".
std::string languageFromLocale(const std::string& locale);
// From LC_ALL, then LC_MESSAGES, then LANG (the first one set and not empty).
std::string languageFromEnvironment();
// The code given on the command line, else the environment's.
std::string resolveLanguage(const std::string& requested);

}  // namespace desktop
