#pragma once
// Finds and reads packaged files. A name is looked up under the language's tree first when one is set ("en", beside
// "hd", with the same names inside), then under the resource root's resource directory ("hd"), then under the root
// itself; absolute paths are taken as they are. Where a name was found
// is remembered until the root or directory changes: screens make sprites and sounds by name every few frames, and
// looking a name up on disk costs a file-system call or two.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class ResourceFinder {
public:
    /// The single instance (created on first use).
    static ResourceFinder* getInstance();

    /// The package root, e.g. build/release/Resources. "" means the working directory.
    void setResourceRoot(const std::string& dir);
    [[nodiscard]] const std::string& getResourceRoot() const { return root_; }
    /// The sub-directory searched before the root ("hd"); "" searches the root only.
    void setResourceDirectory(const std::string& sub);
    [[nodiscard]] const std::string& getResourceDirectory() const { return subdir_; }
    /// The language's tree searched before the resource directory ("en"); "" for none (the game's own Chinese).
    void setLanguageDirectory(const std::string& sub);
    [[nodiscard]] const std::string& getLanguageDirectory() const { return languageDir_; }

    /// root/language/name, root/sub/name, then root/name, for a regular file that exists; "" when neither does (or the
    /// file is held in memory).
    [[nodiscard]] std::string fullPathForFilename(const std::string& name) const;
    /// The whole file as bytes; empty when the file is missing or unreadable. The mode is
    /// accepted for callers that pass one; files are always read as bytes.
    [[nodiscard]] std::vector<uint8_t> getFileData(const std::string& name, const char* mode = "rb") const;
    /// The whole file as text; "" when missing.
    [[nodiscard]] std::string getStringFromFile(const std::string& name) const;

    /// Holds a file's bytes in memory under a name: getFileData() gives them before any file on disk. Fuzzing
    /// feeds thousands of level files a second this way, with no file written.
    void holdInMemory(const std::string& name, std::vector<uint8_t> bytes);
    /// Forgets every file held in memory.
    void dropHeldFiles() { held_.clear(); }

    /// Back to an empty root and no sub-directory or language tree, with no file held (tests).
    void reset();

private:
    ResourceFinder() = default;
    void forgetFound();

    std::string root_;
    std::string subdir_;
    std::string languageDir_;
    mutable std::unordered_map<std::string, std::string> found_;  // names relative to the root, found files only
    std::unordered_map<std::string, std::vector<uint8_t>> held_;
};

}  // namespace engine
