// radish-levelgen: writes the level set into a data directory, or checks that one holds it.
//   radish-levelgen --out DIR     write every file under DIR
//   radish-levelgen --check DIR   exit 1 and name the files that differ from what would be written
#include "LevelFiles.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// Binary mode keeps the bytes as they are, carriage returns included, so the comparison is exact.
// A file that cannot be opened reads as empty and so differs from any text that is not.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int write_all(const std::filesystem::path& dir, const std::vector<levelgen::File>& files) {
    for (const auto& [name, text] : files) {
        const std::filesystem::path path = dir / name;
        // The error code overload does not throw; if the directory is missing, opening the file
        // below fails and is reported there.
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary);
        out << text;
        // Covers a failed open as well as a failed write. The first failure ends the run, and
        // files written before it stay.
        if (!out) {
            std::fprintf(stderr, "radish-levelgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    std::printf("radish-levelgen: wrote %zu files to %s\n", files.size(), dir.c_str());
    return 0;
}

// Goes through all files before returning, so one run names each that differs. Extra files in the
// directory go unnoticed.
int check_all(const std::filesystem::path& dir, const std::vector<levelgen::File>& files) {
    int differing = 0;
    for (const auto& [name, text] : files) {
        if (read_file(dir / name) == text) continue;
        std::fprintf(stderr, "radish-levelgen: %s differs from the design table\n", (dir / name).c_str());
        ++differing;
    }
    if (differing > 0) {
        std::fprintf(stderr, "radish-levelgen: %d files out of date; rebuild the 'levels' target\n", differing);
        return 1;
    }
    std::printf("radish-levelgen: %zu files match\n", files.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The count is tested first so that argv[1] is not read when absent.
    if (argc != 3 || (std::strcmp(argv[1], "--out") != 0 && std::strcmp(argv[1], "--check") != 0)) {
        std::fprintf(stderr, "usage: radish-levelgen --out DIR | --check DIR\n");
        return 2;
    }
    const std::vector<levelgen::File> files = levelgen::level_files(levelgen::build_levels());
    return std::strcmp(argv[1], "--out") == 0 ? write_all(argv[2], files) : check_all(argv[2], files);
}
