// Text for the in-memory backend without any font: every character is a solid block, half the pixel
// size wide for narrow (ASCII) characters and the full size for wide (Chinese) ones, so labels get
// plausible sizes, wrapping and alignment that tests can measure.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/backend/memory/MemoryBackend.h"

namespace engine {
namespace memory {
namespace {

// One laid-out character, reduced to its advance in pixels. A space keeps its width but is never
// painted.
struct Glyph {
    int width = 0;
    bool space = false;
};

// Bytes in a UTF-8 character, judged by its lead byte alone. A stray continuation byte (0x80-0xBF)
// counts as 1, so the caller moves forward on any input.
size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

using Line = std::vector<Glyph>;

int lineWidth(const Line& line) {
    int w = 0;
    for (const Glyph& g : line) w += g.width;
    return w;
}

// Lines at "\n", and where a glyph would pass maxWidth (when it is positive).
std::vector<Line> layout(const std::string& text, int pixelSize, int maxWidth) {
    // Starting with one line keeps lines.back() valid and gives empty text the height of one line.
    std::vector<Line> lines(1);
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = utf8Length(lead);
        i += length;
        if (lead == '\n') {
            lines.emplace_back();
            continue;
        }
        // Any multi-byte character is wide: at size 24, "A" takes 12 pixels and a three-byte
        // character 24.
        Glyph glyph{length > 1 ? pixelSize : std::max(1, pixelSize / 2), lead == ' '};
        // Wrapping goes by character, not by word: with maxWidth 30 and size 24, "ABC" breaks
        // before C, as 24 + 12 > 30. A glyph wider than maxWidth still goes on an empty line, so
        // no blank line comes before it.
        if (maxWidth > 0 && !lines.back().empty() && lineWidth(lines.back()) + glyph.width > maxWidth)
            lines.emplace_back();
        lines.back().push_back(glyph);
    }
    return lines;
}

// free is negative when the text is larger than its box; the offset then starts outside the
// picture and paintBlock clips it.
int alignOffset(int free, int alignment) { return alignment == 0 ? 0 : (alignment == 1 ? free / 2 : free); }
int hAlignIndex(TextHAlign h) { return h == TextHAlign::Left ? 0 : (h == TextHAlign::Center ? 1 : 2); }
int vAlignIndex(TextVAlign v) { return v == TextVAlign::Top ? 0 : (v == TextVAlign::Center ? 1 : 2); }

// Raises only alpha, since rasterize has already made every pixel white.
void paintBlock(Image& into, int x, int y, int w, int h) {
    for (int row = std::max(0, y); row < std::min(into.height, y + h); ++row)
        for (int col = std::max(0, x); col < std::min(into.width, x + w); ++col) into.pixel(col, row)[3] = 255;
}

class BlockText : public TextRasterizer {
public:
    Image rasterize(const std::string& utf8, const TextStyle& style) override {
        Image out;
        const int pixelSize = std::max(1, static_cast<int>(std::lround(style.size)));
        const int boxW = static_cast<int>(style.box.width), boxH = static_cast<int>(style.box.height);
        const std::vector<Line> lines = layout(utf8, pixelSize, boxW);
        // Integer line pitch: size 24 gives 24 + 4 = 28.
        const int lineSkip = pixelSize + pixelSize / 5;
        int widest = 0;
        for (const Line& line : lines) widest = std::max(widest, lineWidth(line));
        const int blockH = lineSkip * static_cast<int>(lines.size());
        // A positive box side fixes that side of the picture; otherwise the text sets it. Empty
        // text without a box width is 0 wide and yields an empty image.
        out.width = boxW > 0 ? boxW : widest;
        out.height = boxH > 0 ? boxH : blockH;
        if (out.width <= 0 || out.height <= 0) return Image{};
        out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 255);
        for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 0;
        const int top = alignOffset(out.height - blockH, vAlignIndex(style.vAlign));
        for (size_t i = 0; i < lines.size(); ++i) {
            int x = alignOffset(out.width - lineWidth(lines[i]), hAlignIndex(style.hAlign));
            const int y = top + lineSkip * static_cast<int>(i);
            for (const Glyph& glyph : lines[i]) {
                // A one-pixel inset keeps neighbouring blocks apart: a 12-pixel glyph at size 24
                // paints 10 x 22. Glyphs up to 2 pixels wide paint nothing.
                if (!glyph.space) paintBlock(out, x + 1, y + 1, glyph.width - 2, pixelSize - 2);
                x += glyph.width;
            }
        }
        return out;
    }

    // Uses the same layout as rasterize, but returns the text's own extent: the box width only
    // wraps, and the box height is ignored.
    Size measure(const std::string& utf8, const TextStyle& style) override {
        const int pixelSize = std::max(1, static_cast<int>(std::lround(style.size)));
        const std::vector<Line> lines = layout(utf8, pixelSize, static_cast<int>(style.box.width));
        int widest = 0;
        for (const Line& line : lines) widest = std::max(widest, lineWidth(line));
        const int lineSkip = pixelSize + pixelSize / 5;
        return {static_cast<float>(widest), static_cast<float>(lineSkip * static_cast<int>(lines.size()))};
    }
};

}  // namespace

std::unique_ptr<TextRasterizer> makeBlockText() { return std::make_unique<BlockText>(); }

}  // namespace memory
}  // namespace engine
