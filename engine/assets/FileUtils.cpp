#include "engine/assets/FileUtils.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace eng {

FileUtils* FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();
    return instance;
}

FileUtils::FileUtils() : _roots{"."} {}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    _searchPaths = paths;
}

void FileUtils::setResourceRoots(const std::vector<std::string>& roots) {
    _roots = roots.empty() ? std::vector<std::string>{"."} : roots;
    // Full paths handed out must name the file on their own: a path under a relative root,
    // looked up again, would be searched for under the roots a second time.
    for (std::string& root : _roots) {
        std::error_code ec;
        fs::path absolute = fs::absolute(root, ec);
        if (!ec) root = absolute.lexically_normal().string();
    }
}

namespace {
bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}
}  // namespace

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    fs::path p(name);
    if (p.is_absolute()) return isRegularFile(p) ? name : std::string();
    for (const std::string& root : _roots) {
        for (const std::string& folder : _searchPaths) {
            fs::path base =
                fs::path(folder).is_absolute() ? fs::path(folder) : fs::path(root) / folder;
            fs::path candidate = base / p;
            if (isRegularFile(candidate)) return candidate.lexically_normal().string();
        }
    }
    for (const std::string& root : _roots) {
        fs::path candidate = fs::path(root) / p;
        if (isRegularFile(candidate)) return candidate.lexically_normal().string();
    }
    return {};
}

std::string FileUtils::describeSearchPaths() const {
    std::string s;
    for (const std::string& f : _searchPaths)
        s += (s.empty() ? "" : ", ") + f;
    std::string roots;
    for (const std::string& r : _roots)
        roots += (roots.empty() ? "" : ", ") + r;
    return "[" + s + "] under [" + roots + "]";
}

std::string FileUtils::fullPathOrLog(const std::string& name, const char* what) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        log("%s not found: %s (searched %s)", what, name.c_str(), describeSearchPaths().c_str());
    }
    return path;
}

bool FileUtils::leavesAssetFolders(const std::string& name) {
    // Backslashes count as separators too: a file made on another system may use them.
    if (name.empty()) return false;
    if (name[0] == '/' || name[0] == '\\' || fs::path(name).has_root_name()) return true;
    if (name.size() > 1 && name[1] == ':') return true;  // a drive letter
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

std::string FileUtils::fullPathForNamedFile(const std::string& name, const std::string& namingFile,
                                            const char* what) const {
    if (name.empty()) return {};
    if (leavesAssetFolders(name)) {
        log("%s %s named in %s: refused, content may only name files inside the asset folders",
            what, name.c_str(), namingFile.c_str());
        return {};
    }
    size_t slash = namingFile.find_last_of('/');
    if (slash != std::string::npos) {
        std::string beside = fullPathForFilename(namingFile.substr(0, slash + 1) + name);
        if (!beside.empty()) return beside;
    }
    return fullPathOrLog(name, what);
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::string path = fullPathOrLog(name, "file");
    if (path.empty()) return {};
    // One read of the known size: a byte-wise copy through the stream took 7 ms for a
    // 400 KB sheet.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    std::vector<uint8_t> bytes(size > 0 ? static_cast<size_t>(size) : 0);
    if (size < 0 || !in.seekg(0) ||
        !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        log("file not readable: %s", path.c_str());
        return {};
    }
    return bytes;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::vector<uint8_t> data = getDataFromFile(name);
    return std::string(data.begin(), data.end());
}

PaddedData FileUtils::getPaddedDataFromFile(const std::string& name, size_t padding) const {
    PaddedData out;
    std::string path = fullPathOrLog(name, "file");
    if (path.empty()) return out;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0) {
        log("file not readable: %s", path.c_str());
        return out;
    }
    auto n = static_cast<size_t>(size);
    out.bytes.reset(new char[n + padding]);
    in.seekg(0);
    if (!in.read(out.bytes.get(), static_cast<std::streamsize>(n))) {
        log("file not readable: %s", path.c_str());
        return PaddedData{};
    }
    std::fill_n(out.bytes.get() + n, padding, '\0');
    out.size = n;
    out.padding = padding;
    return out;
}

std::string FileUtils::getWritablePath() const {
    if (_writablePath.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        fs::path base = xdg && *xdg     ? fs::path(xdg)
                        : home && *home ? fs::path(home) / ".local" / "share"
                                        : fs::temp_directory_path();
        _writablePath = (base / _writableFolderName).string() + "/";
    }
    std::error_code ec;
    fs::create_directories(_writablePath, ec);
    if (ec)
        log("writable folder %s could not be created: %s", _writablePath.c_str(),
            ec.message().c_str());
    return _writablePath;
}

void FileUtils::setWritableFolderName(const std::string& name) {
    _writableFolderName = name.empty() ? std::string("engine-app") : name;
    if (!_writablePathChosen) _writablePath.clear();  // recomputed on the next request
}

void FileUtils::setWritablePath(const std::string& path) {
    _writablePath = path;
    _writablePathChosen = !path.empty();
    if (!_writablePath.empty() && _writablePath.back() != '/') _writablePath += '/';
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data,
                                const std::string& fullPath) const {
    std::ofstream out(fullPath, std::ios::binary | std::ios::trunc);
    if (out)
        out.write(reinterpret_cast<const char*>(data.data()),
                  static_cast<std::streamsize>(data.size()));
    if (!out) {
        log("could not write %s", fullPath.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
