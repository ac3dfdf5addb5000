#include "engine/resources/ResourceFinder.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace engine {
namespace {

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

std::string withoutTrailingSlash(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

}  // namespace

ResourceFinder* ResourceFinder::getInstance() {
    static ResourceFinder instance;
    return &instance;
}

void ResourceFinder::setResourceRoot(const std::string& dir) { root_ = withoutTrailingSlash(dir); }

void ResourceFinder::setResourceDirectory(const std::string& sub) { subdir_ = withoutTrailingSlash(sub); }

std::string ResourceFinder::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    if (name.front() == '/') return isRegularFile(name) ? name : "";
    if (!subdir_.empty()) {
        std::string inSub = joinPath(joinPath(root_, subdir_), name);
        if (isRegularFile(inSub)) return inSub;
    }
    std::string inRoot = joinPath(root_, name);
    return isRegularFile(inRoot) ? inRoot : "";
}

std::vector<uint8_t> ResourceFinder::getFileData(const std::string& name, const char* /*mode*/) const {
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

void ResourceFinder::reset() {
    root_.clear();
    subdir_.clear();
}

}  // namespace engine
