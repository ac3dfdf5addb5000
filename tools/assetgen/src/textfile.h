// Whole text files for the readers of the manifest and the translation tables.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace assetgen {

/// Reads `file` into `text`; false with "cannot read FILE" in `error` when it cannot be opened.
inline bool readTextFile(const std::string& file, std::string& text, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

}  // namespace assetgen
