// Pieces of one fuzz input: the bytes are cut at NUL bytes, so one input can stand for several files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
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
