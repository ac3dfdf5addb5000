// System-font text through SDL_ttf, with the fonts the installed finder names.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlSurface.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Opens each font once per file, face index and pixel size and keeps it until the store is
// destroyed, so repeated labels cost no second open. Names are resolved on each call, so two names
// that lead to the same face share one font. The store owns the fonts: callers must not close
// them.
class FontStore {
public:
    ~FontStore() {
        for (auto& entry : fonts_)
            if (entry.second) TTF_CloseFont(entry.second);
        if (ttfStarted_) TTF_Quit();
    }

    TTF_Font* font(const std::string& name, int pixelSize) {
        if (!startTtf()) return nullptr;
        FontFace face = findFont(name);
        if (face.file.empty()) return nullptr;
        auto key = std::make_pair(face.file + "#" + std::to_string(face.index), pixelSize);
        auto found = fonts_.find(key);
        if (found != fonts_.end()) return found->second;
        TTF_Font* opened = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
        if (!opened) log("LabelText: cannot open font \"%s\": %s", face.file.c_str(), TTF_GetError());
        // A failed open is stored as null too, so it is logged once and not tried again.
        fonts_[key] = opened;
        return opened;
    }

private:
    bool startTtf() {
        if (ttfStarted_) return true;
        if (TTF_Init() != 0) {
            if (!ttfFailed_) log("LabelText: SDL_ttf unavailable: %s", TTF_GetError());
            ttfFailed_ = true;
            return false;
        }
        ttfStarted_ = true;
        return true;
    }

    bool ttfStarted_ = false;
    bool ttfFailed_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

FontStore& fontStore() {
    static FontStore store;
    return store;
}

// Byte length of the UTF-8 sequence starting with lead (1 for stray continuation bytes).
size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

int textWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Closing marks that never start a line of Chinese text: a break before one takes the character
// in front along with it.
bool closesText(const std::string& cp) {
    static const char* const marks[] = {"，", "。", "、", "；", "：", "！", "？", "》", "）", "」", "』", "”", "’"};
    for (const char* m : marks)
        if (cp == m) return true;
    return false;
}

// Where the last character of line begins.
size_t lastCharacterStart(const std::string& line) {
    size_t i = line.size();
    while (i > 0 && (static_cast<unsigned char>(line[i - 1]) & 0xC0) == 0x80) --i;
    // The loop stops just behind the lead byte, so one more step back reaches it: for "aé" (3
    // bytes) i stops at 2 and the result is 1. An empty line gives 0.
    return i > 0 ? i - 1 : 0;
}

// Greedy wrap of one paragraph: break after the last space that fits, else between characters
// (never just before a closing mark).
void wrapParagraph(TTF_Font* font, const std::string& paragraph, int maxWidth, std::vector<std::string>& lines) {
    if (maxWidth <= 0) {
        lines.push_back(paragraph);
        return;
    }
    std::string line;
    size_t lastSpace = std::string::npos;  // index in line just after a space
    size_t i = 0;
    while (i < paragraph.size()) {
        size_t len = std::min(utf8Length(static_cast<unsigned char>(paragraph[i])), paragraph.size() - i);
        std::string cp = paragraph.substr(i, len);
        // `line` must hold something before a break, so a character wider than the box still gets
        // placed and the loop moves on.
        if (!line.empty() && textWidth(font, line + cp) > maxWidth) {
            // With room for 10 equally wide characters, "hello world" overflows at "d" with
            // lastSpace at 6: "hello " is pushed, space included, and "worl" starts the next line.
            // A space that ends the line (lastSpace equal to its size) has nothing behind it to
            // carry over, so the other branch takes that case.
            if (lastSpace != std::string::npos && lastSpace < line.size()) {
                std::string rest = line.substr(lastSpace);
                line.erase(lastSpace);
                lines.push_back(line);
                line = rest;
            } else {
                // With room for three characters, "一二三。" overflows at the mark: carried is 6,
                // since each character takes 3 bytes, so "一二" is pushed and the next line becomes
                // "三。". When the line is a single character, carried is 0 and it is pushed whole,
                // as carrying it over would leave an empty line behind.
                const size_t carried = closesText(cp) ? lastCharacterStart(line) : line.size();
                std::string rest = carried > 0 ? line.substr(carried) : std::string();
                lines.push_back(carried > 0 ? line.substr(0, carried) : line);
                line = rest;
            }
            lastSpace = std::string::npos;
            // A space that falls right at the break is dropped, so the next line does not begin
            // with it.
            if (cp == " " && line.empty()) {
                i += len;
                continue;
            }
        }
        line += cp;
        if (cp == " ") lastSpace = line.size();
        i += len;
    }
    // Pushed even when empty, so a blank paragraph still takes up a line.
    lines.push_back(line);
}

std::vector<std::string> layoutLines(TTF_Font* font, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string paragraph = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        wrapParagraph(font, paragraph, maxWidth, lines);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

// `free` is negative when the text is larger than the box: at -10, centring gives -5 and blitLine
// cuts the text on both sides, while end alignment cuts it only at the start.
int alignOffset(int free, int alignment) {  // alignment: 0 start, 1 centre, 2 end
    return alignment == 0 ? 0 : (alignment == 1 ? free / 2 : free);
}

int hAlignIndex(TextHAlign h) { return h == TextHAlign::Left ? 0 : (h == TextHAlign::Center ? 1 : 2); }
int vAlignIndex(TextVAlign v) { return v == TextVAlign::Top ? 0 : (v == TextVAlign::Center ? 1 : 2); }

// Copies a rendered line into the picture at (x, y) (top-left origin), clipped to the picture.
void blitLine(const Image& line, Image& into, int x, int y) {
    for (int row = 0; row < line.height; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= into.height) continue;
        for (int col = 0; col < line.width; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= into.width) continue;
            const uint8_t* s = line.pixel(col, row);
            uint8_t* d = into.pixel(tx, ty);
            // The stronger alpha wins and nothing is blended, so the clear parts of one line
            // cannot erase another line's glyphs where the two overlap.
            if (s[3] > d[3]) std::copy(s, s + 4, d);
        }
    }
}

Image rasterizeWithTtf(const std::string& utf8, const TextStyle& style) {
    Image out;
    if (utf8.empty()) return out;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(style.size)));
    TTF_Font* font = fontStore().font(style.font, pixelSize);
    if (!font) return out;

    const int boxW = static_cast<int>(style.box.width);
    const int boxH = static_cast<int>(style.box.height);
    std::vector<std::string> lines = layoutLines(font, utf8, boxW);
    const int lineSkip = std::max(TTF_FontLineSkip(font), TTF_FontHeight(font));

    std::vector<Image> rendered(lines.size());
    int widest = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SurfacePtr surface(TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255}));
        if (surface) sdl::surfaceToImage(surface.get(), rendered[i]);
        widest = std::max(widest, rendered[i].width);
    }
    const int blockH = lineSkip * static_cast<int>(lines.size());
    out.width = boxW > 0 ? boxW : widest;
    out.height = boxH > 0 ? boxH : blockH;
    if (out.width <= 0 || out.height <= 0) return Image{};
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    // Clear pixels carry the same white as the glyphs and differ only in alpha, so filtered
    // scaling brings no dark fringe in at the edges.
    for (size_t i = 0; i < out.rgba.size(); i += 4) out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = 255;

    // Three lines with a skip of 20 make a block of 60; centred in a box 100 high it starts at 20,
    // with lines at 20, 40 and 60.
    const int top = alignOffset(out.height - blockH, vAlignIndex(style.vAlign));
    for (size_t i = 0; i < rendered.size(); ++i) {
        if (rendered[i].empty()) continue;
        int x = alignOffset(out.width - rendered[i].width, hAlignIndex(style.hAlign));
        blitLine(rendered[i], out, x, top + lineSkip * static_cast<int>(i));
    }
    return out;
}

// Goes through the same size rounding, wrapping and line skip as rasterizeWithTtf, and must keep
// doing so for measured and drawn text to agree. The box height plays no part, and the width
// returned is that of the widest line, not of the box.
Size measureWithTtf(const std::string& utf8, const TextStyle& style) {
    if (utf8.empty()) return {};
    const int pixelSize = std::max(1, static_cast<int>(std::lround(style.size)));
    TTF_Font* font = fontStore().font(style.font, pixelSize);
    if (!font) return {};
    const std::vector<std::string> lines = layoutLines(font, utf8, static_cast<int>(style.box.width));
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, textWidth(font, line));
    const int lineSkip = std::max(TTF_FontLineSkip(font), TTF_FontHeight(font));
    return {static_cast<float>(widest), static_cast<float>(lineSkip * static_cast<int>(lines.size()))};
}

class TtfRasterizer : public TextRasterizer {
public:
    Image rasterize(const std::string& utf8, const TextStyle& style) override { return rasterizeWithTtf(utf8, style); }
    Size measure(const std::string& utf8, const TextStyle& style) override { return measureWithTtf(utf8, style); }
};

}  // namespace

namespace sdl {

std::unique_ptr<TextRasterizer> makeTextRasterizer() { return std::make_unique<TtfRasterizer>(); }

}  // namespace sdl
}  // namespace engine
