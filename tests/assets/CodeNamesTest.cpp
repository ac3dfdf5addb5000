// Every picture or sound the game's code names in a string literal is produced by the build:
// literal file names (with %d expanded against the manifest) and frame-sequence prefixes.
#include "manifest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using assetgen::Manifest;
using assetgen::matchesPattern;

namespace {

// line is where the opening quote stands, counted from 1.
struct Literal {
    std::string text;
    int line;
};

// String literals of C++ source, skipping comments and character literals. Adjacent literals are
// reported separately (the game does not split asset names).
std::vector<Literal> stringLiterals(const std::string& src) {
    // One pass over the characters: a branch that recognises a comment or literal moves i to its
    // last character, and the loop's ++i steps past it. Newlines met inside a comment or string
    // have to be counted there, because the outer loop does not see them.
    std::vector<Literal> out;
    int line = 1;
    for (size_t i = 0; i < src.size(); ++i) {
        char c = src[i];
        if (c == '\n')
            ++line;
        else if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
            while (i < src.size() && src[i] != '\n') ++i;
            ++line;
        } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
            // Starting two characters on keeps the opener's own star from being taken for the
            // closing one.
            for (i += 2; i + 1 < src.size() && !(src[i] == '*' && src[i + 1] == '/'); ++i)
                if (src[i] == '\n') ++line;
            // i stands on the closing star; this moves it to the slash.
            ++i;
        } else if (c == '\'') {
            // Skipped so that a double quote written as a character literal does not open a
            // string. A backslash takes the next character with it, so an escaped apostrophe does
            // not end the literal early.
            for (++i; i < src.size() && src[i] != '\''; ++i)
                if (src[i] == '\\') ++i;
        } else if (c == '"') {
            Literal lit{"", line};
            for (++i; i < src.size() && src[i] != '"'; ++i) {
                // The backslash is dropped and the next character kept as it is, so an escaped
                // quote joins the text instead of ending it.
                if (src[i] == '\\' && i + 1 < src.size()) ++i;
                if (src[i] == '\n') ++line;
                lit.text += src[i];
            }
            out.push_back(lit);
        }
    }
    return out;
}

bool endsWith(const std::string& s, const std::string& t) {
    // The length test must come first: for a string shorter than the suffix the subtraction would
    // wrap around and compare would throw.
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

bool namesAsset(const std::string& s) { return endsWith(s, ".png") || endsWith(s, ".jpg") || endsWith(s, ".mp3"); }

// Folders of the runtime tree that hold pictures ("play", "rabbit", ...): a literal ending in '/'
// or '_' under one of them is a frame-sequence prefix.
std::set<std::string> pictureFolders(const Manifest& m) {
    // Keeps the part before the first slash, so play/ui/star.png gives play. A path without a
    // slash adds nothing.
    std::set<std::string> dirs;
    for (const auto& e : m.entries()) {
        size_t slash = e.path.find('/');
        if (slash != std::string::npos && !namesAsset(e.path.substr(0, slash))) dirs.insert(e.path.substr(0, slash));
    }
    return dirs;
}

// play/effect/fire/ qualifies when play is among the folders. data/level/%d.xml fails on its last
// character, and a text without a slash is refused even if it ends in an underscore.
bool isFramePrefix(const std::string& s, const std::set<std::string>& folders) {
    if (s.empty() || (s.back() != '/' && s.back() != '_')) return false;
    size_t slash = s.find('/');
    return slash != std::string::npos && folders.count(s.substr(0, slash));
}

// One matching entry is enough: a %d pattern is met as soon as a single frame exists.
bool producedBy(const Manifest& m, const std::string& pattern) {
    for (const auto& e : m.entries())
        if (matchesPattern(pattern, e.path)) return true;
    return false;
}

// Names a source text uses that the manifest does not produce, as "line: name".
std::vector<std::string> missingNames(const std::string& src, const Manifest& m) {
    // A full file name is looked up as it stands, while a frame prefix gets %d.png added:
    // play/effect/fire/ becomes play/effect/fire/%d.png. Other literals are passed over.
    std::vector<std::string> missing;
    const std::set<std::string> folders = pictureFolders(m);
    for (const Literal& lit : stringLiterals(src)) {
        std::string pattern;
        if (namesAsset(lit.text))
            pattern = lit.text;
        else if (isFramePrefix(lit.text, folders))
            pattern = lit.text + "%d.png";
        else
            continue;
        if (!producedBy(m, pattern)) missing.push_back(std::to_string(lit.line) + ": " + lit.text);
    }
    return missing;
}

// Loaded on the first call and shared by both tests. The initialiser of the static flag runs once,
// so a manifest that does not load is reported as one failure, in the test that asked first.
const Manifest& shipped() {
    static Manifest m;
    static bool loaded = [] {
        std::string error;
        bool ok = m.load(RADISH_ASSET_MANIFEST, error);
        if (!ok) ADD_FAILURE() << error;
        return ok;
    }();
    (void)loaded;
    return m;
}

}  // namespace

// The absent names inside the two comments must not be reported, and the quote in the character
// literal must not open a string, or the text after it would be read inside out. Only the sixth
// and seventh lines of the sample name absent pictures; the .xml name is no asset name and is
// ignored.
TEST(CodeNames, ScannerFindsNamesInLiteralsOnly) {
    const std::string src =
        "// \"play/nothere.png\" in a comment\n"
        "auto a = Sprite::create(\"play/ui/star.png\");\n"
        "/* \"also/not.png\" */ char q = '\"';\n"
        "play(\"sound/break%d.mp3\", n); frames(\"play/effect/fire/\", 24);\n"
        "anim(\"play/item/ball/%d_\", c); log(\"\\\"quoted\\\" text\");\n"
        "auto b = Sprite::create(\"play/ui/missing.png\");\n"
        "frames(\"play/effect/nosuch/\", 3); open(\"data/level/%d.xml\");\n";
    std::vector<std::string> missing = missingNames(src, shipped());
    EXPECT_EQ(missing, (std::vector<std::string>{"6: play/ui/missing.png", "7: play/effect/nosuch/"}));
}

// Scans the .cpp and .h files below both folders and skips a folder that does not exist. The names
// are gathered over the whole run, so a single failure lists them all.
TEST(CodeNames, EveryNameInTheGameCodeIsBuilt) {
    int files = 0;
    std::vector<std::string> missing;
    for (const char* area : {"Classes", "desktop"}) {
        fs::path root = fs::path(RADISH_SOURCE_DIR) / area;
        if (!fs::exists(root)) continue;
        for (const auto& f : fs::recursive_directory_iterator(root)) {
            std::string ext = f.path().extension().string();
            if (!f.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            ++files;
            std::ifstream in(f.path());
            std::stringstream ss;
            ss << in.rdbuf();
            // Puts the path relative to the source root in front, so an entry reads as path, line
            // and name.
            for (const std::string& m : missingNames(ss.str(), shipped()))
                missing.push_back(fs::relative(f.path(), RADISH_SOURCE_DIR).string() + ":" + m);
        }
    }
    std::string list;
    for (const auto& m : missing) list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << "names the build does not produce (" << files << " files scanned):" << list;
}
