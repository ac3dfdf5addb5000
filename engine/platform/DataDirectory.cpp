/*
 * Holds one replaceable provider function and asks it afresh on each call, so a changed answer is
 * seen at once.
 */
#include "engine/platform/DataDirectory.h"

#include <utility>

namespace engine {
namespace platform {
namespace {

std::function<std::string()>& installedProvider() {
    static std::function<std::string()> provider;
    return provider;
}

}  // namespace

void setDataDirectoryProvider(std::function<std::string()> provider) { installedProvider() = std::move(provider); }

std::string defaultDataDirectory() {
    if (!installedProvider()) return "";
    // Trailing slashes are trimmed down to one character at least: "/a//" becomes "/a", while "/"
    // stays.
    std::string dir = installedProvider()();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

}  // namespace platform
}  // namespace engine
