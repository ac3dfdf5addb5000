/*
 * Turns a font name into a file and face, trying resource files, the installed finder and the
 * packaged font in turn. findFont keeps its answers in one shared state, and both setters clear
 * them because either can change the outcome.
 */
#include "engine/resources/FontFinder.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/resources/ResourceFinder.h"

namespace engine {
namespace {

struct FinderState {
    std::unique_ptr<FontFinder> finder;
    std::map<std::string, FontFace> found;
    std::string packaged;
};

FinderState& state() {
    static FinderState s;
    return s;
}

// Only all-lower or all-upper suffixes match, and something must precede them: "a.ttf" passes,
// ".ttf" and "a.Ttf" don't.
bool looksLikeFontFile(const std::string& name) {
    static const char* const kSuffixes[] = {".ttf", ".ttc", ".otf", ".TTF", ".TTC", ".OTF"};
    return std::any_of(std::begin(kSuffixes), std::end(kSuffixes), [&](const char* suffix) {
        std::string s(suffix);
        return name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
    });
}

}  // namespace

void setFontFinder(std::unique_ptr<FontFinder> finder) {
    state().finder = std::move(finder);
    state().found.clear();
}

void setPackagedFont(const std::string& resourceName) {
    state().packaged = resourceName;
    state().found.clear();
}

FontFace findFont(const std::string& name) {
    FinderState& s = state();
    auto known = s.found.find(name);
    if (known != s.found.end()) return known->second;
    FontFace face;
    if (looksLikeFontFile(name)) face.file = ResourceFinder::getInstance()->fullPathForFilename(name);
    // a family name, or a packaged font that is missing
    if (face.file.empty() && s.finder) face = s.finder->find(name);
    // A face that cannot draw Chinese also gives way to the packaged font, but stays if that file
    // is missing.
    if ((face.file.empty() || !face.drawsChinese) && !s.packaged.empty()) {
        const std::string packaged = ResourceFinder::getInstance()->fullPathForFilename(s.packaged);
        if (!packaged.empty()) face = FontFace{packaged, 0, true};
    }
    if (face.file.empty() && (s.finder || !s.packaged.empty()))
        log("LabelText: no font found for \"%s\"", name.c_str());
    // Empty answers are kept too, so a failed name is neither searched nor logged again until a
    // setter clears the map.
    s.found[name] = face;
    return face;
}

std::string resolveFontFile(const std::string& family) { return findFont(family).file; }

}  // namespace engine
