#include "engine/resources/PictureHeader.h"

#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
uint32_t bigEndian16(const uint8_t* p) { return (uint32_t{p[0]} << 8) | uint32_t{p[1]}; }

// Signature, then the IHDR chunk: length, "IHDR", width, height.
bool readPngSize(const uint8_t* b, size_t n, PictureSize& out) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (n < 24 || std::memcmp(b, kSignature, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
    out = {bigEndian32(b + 16), bigEndian32(b + 20)};
    return true;
}

bool isStartOfFrame(uint8_t marker) {
    // SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the marker segments up to the first start-of-frame, which holds height then width.
bool readJpegSize(const uint8_t* b, size_t n, PictureSize& out) {
    if (n < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    size_t at = 2;
    while (at + 4 <= n) {
        if (b[at] != 0xFF) return false;
        uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        size_t length = bigEndian16(b + at + 2);
        if (length < 2) return false;
        if (isStartOfFrame(marker)) {
            if (at + 9 > n) return false;
            out = {bigEndian16(b + at + 7), bigEndian16(b + at + 5)};
            return true;
        }
        at += 2 + length;
    }
    return false;
}

}  // namespace

bool readPictureSize(const uint8_t* bytes, size_t length, PictureSize& out) {
    return readPngSize(bytes, length, out) || readJpegSize(bytes, length, out);
}

bool readPictureFileSize(const std::string& path, PictureSize& out) {
    constexpr size_t kHeaderBytes = size_t{64} * 1024;  // JPEG metadata may come before the frame header
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<uint8_t> head(kHeaderBytes);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    return readPictureSize(head.data(), static_cast<size_t>(in.gcount()), out);
}

}  // namespace engine
