#pragma once
// Picture sizes read from a file's header, before anything is decoded, so an enormous picture can be
// refused without allocating its pixels.

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

struct PictureSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

/// The size a PNG or JPEG header in `bytes` announces; false for other or truncated data.
bool readPictureSize(const uint8_t* bytes, size_t length, PictureSize& out);

/// The same for a file (reads only its first bytes); false when the file cannot be read or its kind is unknown.
bool readPictureFileSize(const std::string& path, PictureSize& out);

}  // namespace engine
