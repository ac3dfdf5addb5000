// The asset manifest: every picture and sound the game names, with its size and look.
// Shared by the generator (which draws to these sizes) and by tests that check the built tree.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

enum class AssetKind { Picture, Sound, Music };

struct ManifestEntry {
    std::string path;  ///< relative to the resource directory "hd"
    AssetKind kind = AssetKind::Picture;
    int width = 0;  ///< pictures: pixel size
    int height = 0;
    double seconds = 0;   ///< sounds: length; music: loop length
    int glyphs = 0;       ///< digit atlas: equal-width glyph count (10 or 11), 0 for other pictures
    char firstGlyph = 0;  ///< digit atlas: '0' or '/'
    bool words = false;   ///< pictures: carries words, so it is drawn once per language (hd/ and en/)
    std::string look;     ///< one-line description
    int line = 0;         ///< line in the manifest file
};

class Manifest {
public:
    /// Parses manifest text. Line format (blank lines and '#' comments skipped):
    ///   picture: <path> <W>x<H> [atlas:<count>:<first glyph>] [words] <look...>
    ///   sound:   <path> <seconds>s <look...>
    ///   music:   <path> <seconds>s loop <look...>
    /// Returns false and sets `error` ("line N: ...") on the first malformed line or duplicate path.
    bool parse(const std::string& text, std::string& error);
    bool load(const std::string& file, std::string& error);

    [[nodiscard]] const std::vector<ManifestEntry>& entries() const { return entries_; }
    [[nodiscard]] const ManifestEntry* find(const std::string& path) const;

private:
    std::vector<ManifestEntry> entries_;
};

/// True when `name` matches a printf-style pattern where %d stands for a decimal number and %s for any
/// text (as the game formats frame and rabbit file names).
bool matchesPattern(const std::string& pattern, const std::string& name);

}  // namespace assetgen
