// Pictures for the in-memory backend: PNG through libpng, JPEG through libjpeg.
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include <jpeglib.h>

#include "engine/backend/memory/MemoryBackend.h"

namespace engine {
namespace memory {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Rewinds whatever the outcome, because both decoders read from the start of the file. A file
// shorter than eight bytes is not a PNG.
bool hasPngSignature(std::FILE* file) {
    unsigned char head[8] = {};
    const bool png = std::fread(head, 1, sizeof head, file) == sizeof head && png_sig_cmp(head, 0, sizeof head) == 0;
    std::rewind(file);
    return png;
}

bool loadPng(std::FILE* file, Image& out, std::string& error) {
    png_image png{};
    // libpng's simplified API checks the version first, so it must be set before the read begins.
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_stdio(&png, file)) {
        error = png.message;
        return false;
    }
    // The format is chosen between the two read calls: it makes libpng convert any PNG to four
    // bytes per pixel, and PNG_IMAGE_SIZE depends on it.
    png.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(png.width);
    out.height = static_cast<int>(png.height);
    out.rgba.assign(PNG_IMAGE_SIZE(png), 0);
    if (!png_image_finish_read(&png, nullptr, out.rgba.data(), 0, nullptr)) {
        error = png.message;
        out = Image{};
        return false;
    }
    return true;
}

// The manager must stay the first member: libjpeg hands back a pointer to it, which onJpegError
// casts to the whole struct.
struct JpegFailure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Must not return to libjpeg, whose default handler would exit the process. The text is formatted
// before the jump, while info is still intact.
void onJpegError(j_common_ptr info) {
    auto* failure = reinterpret_cast<JpegFailure*>(info->err);
    info->err->format_message(info, failure->message);
    std::longjmp(failure->jump, 1);
}

bool loadJpeg(std::FILE* file, Image& out, std::string& error) {
    jpeg_decompress_struct info{};
    JpegFailure failure{};
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = onJpegError;
    // Set before the decompressor is created, so a failure in any later call lands here. Zeroed
    // info lets the destroy call work even if creation failed, and out is reset because some rows
    // may already be filled.
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&info);
        error = failure.message;
        out = Image{};
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // Reading the header picks a default colour space, so this override has to come after it and
    // before decompression starts.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 255);
    while (info.output_scanline < info.output_height) {
        // Each read advances output_scanline, which gives the next row's place in the tightly
        // packed buffer.
        JSAMPROW row = out.rgba.data() + static_cast<size_t>(info.output_scanline) * out.width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

class FileCodec : public ImageCodec {
public:
    bool load(const std::string& path, Image& out, std::string& error) override {
        FilePtr file(std::fopen(path.c_str(), "rb"));
        if (!file) {
            error = std::string("cannot open ") + path + ": " + std::strerror(errno);
            return false;
        }
        // The content decides, not the file extension. Anything without a PNG signature goes to
        // libjpeg, which reports an error if it is no JPEG either.
        return hasPngSignature(file.get()) ? loadPng(file.get(), out, error) : loadJpeg(file.get(), out, error);
    }

    bool savePng(const Image& image, const std::string& path) override {
        if (image.empty()) return false;
        png_image png{};
        png.version = PNG_IMAGE_VERSION;
        png.width = static_cast<png_uint_32>(image.width);
        png.height = static_cast<png_uint_32>(image.height);
        png.format = PNG_FORMAT_RGBA;
        // The zero stride means tightly packed rows, top row first, as Image holds them.
        return png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr) != 0;
    }
};

}  // namespace

std::unique_ptr<ImageCodec> makeImageCodec() { return std::make_unique<FileCodec>(); }

}  // namespace memory
}  // namespace engine
