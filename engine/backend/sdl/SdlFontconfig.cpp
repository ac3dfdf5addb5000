// Fonts for a family name, found by fontconfig among the system's fonts.
#include <fontconfig/fontconfig.h>

#include "engine/backend/sdl/SdlBackend.h"

namespace engine {
namespace {

// A character every Chinese-capable font has ("开"), used to steer fontconfig.
constexpr FcChar32 kChineseProbe = 0x5F00;

FontFace matchFont(const std::string& family) {
    FontFace result;
    if (!FcInit()) return result;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return result;
    FcCharSet* chinese = FcCharSetCreate();
    FcCharSetAddChar(chinese, kChineseProbe);
    FcPatternAddCharSet(pattern, FC_CHARSET, chinese);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult res = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &res);
    if (match) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            result.file = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(match, FC_INDEX, 0, &result.index);
        FcCharSet* covered = nullptr;
        result.drawsChinese = FcPatternGetCharSet(match, FC_CHARSET, 0, &covered) == FcResultMatch && covered &&
                              FcCharSetHasChar(covered, kChineseProbe);
        FcPatternDestroy(match);
    }
    FcCharSetDestroy(chinese);
    FcPatternDestroy(pattern);
    return result;
}

// fontconfig keeps its caches until FcFini; once per process, at exit, so finders may come and go.
struct FontconfigSession {
    ~FontconfigSession() { FcFini(); }
};

class FontconfigFinder : public FontFinder {
public:
    FontFace find(const std::string& family) override {
        static FontconfigSession session;
        return matchFont(family);
    }
};

}  // namespace

namespace sdl {

std::unique_ptr<FontFinder> makeFontconfigFinder() { return std::make_unique<FontconfigFinder>(); }

}  // namespace sdl
}  // namespace engine
