/*
 * Makes a uniquely named scratch directory on construction and deletes the whole tree on
 * destruction; an empty path() means mkdtemp failed, and file() would then name entries directly
 * under the filesystem root.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh directory under the system temporary directory, removed with its contents.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "radish-store-XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        if (made) path_ = made;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};
