/*
 * Maps resource names to files below a root and reads their bytes, with blocks held in memory
 * taking precedence over files. Paths found are remembered in found_, so each change of directory
 * has to call forgetFound, or names would keep resolving to the old place.
 */
#include "engine/resources/ResourceFinder.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace engine {
namespace {

bool isRegularFile(const std::string& path) {
    struct stat st {};
    // Directories are refused, since a name that matches one has no bytes to read.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// Turns "res//" into "res" but leaves a lone "/" alone, as that is the file system root.
std::string withoutTrailingSlash(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

}  // namespace

ResourceFinder* ResourceFinder::getInstance() {
    static ResourceFinder instance;
    return &instance;
}

void ResourceFinder::setResourceRoot(const std::string& dir) {
    root_ = withoutTrailingSlash(dir);
    forgetFound();
}

void ResourceFinder::setResourceDirectory(const std::string& sub) {
    subdir_ = withoutTrailingSlash(sub);
    forgetFound();
}

void ResourceFinder::setLanguageDirectory(const std::string& sub) {
    languageDir_ = withoutTrailingSlash(sub);
    forgetFound();  // a name found in one language's tree may lie elsewhere in the other's
}

void ResourceFinder::forgetFound() { found_.clear(); }

std::string ResourceFinder::fullPathForFilename(const std::string& name) const {
    if (name.empty() || held_.count(name) != 0) return "";  // a file held in memory has no path
    // Absolute names skip the search directories and the remembered paths.
    if (name.front() == '/') return isRegularFile(name) ? name : "";
    const auto known = found_.find(name);
    // A remembered path is not checked again, so it is returned even if the file has since gone.
    if (known != found_.end()) return known->second;
    std::string path;
    // The first match wins. With root "/g", language "en" and subdirectory "hd", "a.png" is tried
    // as /g/en/a.png, /g/hd/a.png and then /g/a.png.
    for (const std::string* dir : {&languageDir_, &subdir_}) {
        if (dir->empty()) continue;
        std::string inDir = joinPath(joinPath(root_, *dir), name);
        if (isRegularFile(inDir)) {
            path = std::move(inDir);
            break;
        }
    }
    if (path.empty()) {
        std::string inRoot = joinPath(root_, name);
        if (isRegularFile(inRoot)) path = std::move(inRoot);
    }
    // A name not found is looked for again next time: a file may yet be put there.
    if (!path.empty()) found_.emplace(name, path);
    return path;
}

void ResourceFinder::holdInMemory(const std::string& name, std::vector<uint8_t> bytes) {
    held_[name] = std::move(bytes);
}

// Returns a copy of held bytes. An empty result can mean a missing file, an unreadable one or one
// without content.
std::vector<uint8_t> ResourceFinder::getFileData(const std::string& name, const char* /*mode*/) const {
    const auto held = held_.find(name);
    if (held != held_.end()) return held->second;
    std::string path = fullPathForFilename(name);
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ResourceFinder::getStringFromFile(const std::string& name) const {
    std::vector<uint8_t> bytes = getFileData(name);
    return std::string(bytes.begin(), bytes.end());
}

// Drops the held blocks as well, so they must be supplied again afterwards.
void ResourceFinder::reset() {
    root_.clear();
    subdir_.clear();
    languageDir_.clear();
    held_.clear();
    forgetFound();
}

}  // namespace engine
