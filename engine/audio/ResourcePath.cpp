/*
 * Resolves a sound name through FileUtils when its header exists at compile time, otherwise by
 * checking the disk.
 */
#include "engine/audio/ResourcePath.h"

#if __has_include("engine/resources/FileUtils.h")
#include "engine/resources/FileUtils.h"
#define RADISH_HAVE_FILEUTILS 1
#else
#include <filesystem>
#endif

namespace engine {

std::string resolveResourcePath(const std::string& file) {
#ifdef RADISH_HAVE_FILEUTILS
    return FileUtils::getInstance()->fullPathForFilename(file);
#else
    // With ec, a failed check gives an empty string instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) ? file : std::string();
#endif
}

}  // namespace engine
