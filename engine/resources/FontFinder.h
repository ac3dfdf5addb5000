#pragma once
// Font lookup: which font file draws a family name. The backend installs the finder at start-up.

#include <memory>
#include <string>

namespace engine {

/// A font file and the face inside it (collections hold several).
struct FontFace {
    std::string file;  ///< "" when there is none
    int index = 0;
    bool drawsChinese = true;  ///< false: the best the system has cannot draw the game's Chinese texts
};

/// Looks a family name up among the system's fonts (fontconfig, ...).
class FontFinder {
public:
    virtual ~FontFinder() = default;
    /// The face chosen for a family name, preferring one that also covers Chinese; empty file when none.
    virtual FontFace find(const std::string& family) = 0;
};

/// Installs the finder; null removes it. Forgets the faces found so far.
void setFontFinder(std::unique_ptr<FontFinder> finder);

/// The font the package ships ("fonts/x.ttc", a resource name) for a name the finder cannot place: with no
/// system font, or none that draws Chinese, every text still draws. "" (the start) has none.
void setPackagedFont(const std::string& resourceName);

/// The face for a font name: a font file shipped in the resources when the name is one ("x.ttf"),
/// else the installed finder's choice, else the packaged font. Answers are kept per name; one log line
/// for a name that none of them can place.
FontFace findFont(const std::string& name);

/// findFont(family).file.
std::string resolveFontFile(const std::string& family);

}  // namespace engine
