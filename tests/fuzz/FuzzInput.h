// Pieces of one fuzz input: the bytes are cut at NUL bytes, so one input can stand for several files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

inline std::vector<std::string> cutAtNul(const uint8_t* data, size_t size, size_t most) {
    std::vector<std::string> pieces(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && pieces.size() < most) {
            pieces.emplace_back();
        } else {
            pieces.back().push_back(static_cast<char>(data[i]));
        }
    }
    pieces.resize(most);
    return pieces;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

/// A directory of one fuzz program's own under /tmp, with the given subdirectories; removed with it.
struct FuzzDir {
    std::filesystem::path root;
    explicit FuzzDir(const std::vector<std::string>& subdirs) {
        char pattern[] = "/tmp/radish-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        root = made ? made : "/tmp/radish-fuzz";
        for (const std::string& sub : subdirs) std::filesystem::create_directories(root / sub);
    }
    ~FuzzDir() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    FuzzDir(const FuzzDir&) = delete;
    FuzzDir& operator=(const FuzzDir&) = delete;
};
