// Digit-atlas glyph maths and system-font text (Chinese must render).
#include "RenderFixture.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/resources/TextRasterizer.h"

using namespace engine;

namespace {

// Checks two ways of showing text: labels cut from a picture of equal glyph cells, and labels
// rasterized from a font file. The atlas tests write a small picture, ask the label for glyph
// rectangles and sizes, then draw a frame and read pixels back. The font tests count or locate
// inked pixels, because exact shapes depend on the installed font. The last test swaps the font
// finder and packaged font, settings that live outside the fixture's objects, so it puts them back
// at the end.
class LabelTest : public RenderFixture {};

// Eleven glyphs from '/', each a column whose red value tells which glyph it is.
Image digitAtlas(int width, int height) {
    // Column k gets red 20 * k + 10, so glyph 0 is 10 and still differs from the black around the
    // text, and glyph 10 is 210. In a 113-pixel picture the last 3 columns belong to no glyph.
    return makeImage(width, height, [](int x, int) -> Rgba {
        return {static_cast<uint8_t>(20 * (x / 10) + 10), 0, 0, 255};
    });
}

TEST_F(LabelTest, AtlasGlyphsComeFromTheirColumnInCharacterOrder) {
    writePicture("num.png", digitAtlas(113, 20));  // 113 / 11 = 10 (truncated)
    DigitLabel* label = DigitLabel::createWithGlyphCount("10/9", "num.png", 11, '/');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.0f, 0.0f));
    // Four characters of 10 pixels each, as tall as the picture.
    EXPECT_EQ(label->getContentSize(), Size(40.0f, 20.0f));

    Rect r;
    ASSERT_TRUE(label->glyphRect('/', r));
    EXPECT_EQ(r, Rect(0, 0, 10, 20));
    ASSERT_TRUE(label->glyphRect('9', r));
    EXPECT_EQ(r, Rect(100, 0, 10, 20));
    // ':' follows '9' and would be glyph 11, starting at x = 110 where only 3 pixels are left.
    EXPECT_FALSE(label->glyphRect(':', r)) << "past the last glyph";
    EXPECT_FALSE(label->glyphRect('.', r)) << "before the first glyph";

    label->setString("12345");
    EXPECT_EQ(label->getContentSize(), Size(50.0f, 20.0f));

    label->setString("1/9");
    // With the anchor at (0, 0) the three glyphs cover x from 50 to 80, so 55, 65 and 75 are their
    // centres and 85 lies beyond the last.
    label->setPosition(50.0f, 50.0f);
    Scene* scene = Scene::create();
    scene->addChild(label);
    Image frame = drawFrame(scene);
    EXPECT_EQ(at(frame, 55, 60).r, 20 * 2 + 10) << "'1' is glyph 2";
    EXPECT_EQ(at(frame, 65, 60).r, 10) << "'/' is glyph 0";
    EXPECT_EQ(at(frame, 75, 60).r, 20 * 10 + 10) << "'9' is glyph 10";
    EXPECT_EQ(at(frame, 85, 60).r, 0) << "past the text";
}

TEST_F(LabelTest, AtlasWithRowsWrapsGlyphsDownward) {
    writePicture("grid.png", solidImage(30, 40, {255, 255, 255, 255}));
    DigitLabel* label = DigitLabel::create("0", "grid.png", 10, 20, '0');
    Rect r;
    // A 30 x 40 picture holds 3 columns and 2 rows of 10 x 20 cells, '0' to '5'. '4' is index 4:
    // column 4 % 3 = 1, row 4 / 3 = 1, hence (10, 20). '6' is the first index past the grid.
    ASSERT_TRUE(label->glyphRect('4', r));
    EXPECT_EQ(r, Rect(10, 20, 10, 20));
    EXPECT_FALSE(label->glyphRect('6', r));

    DigitLabel* degenerate = DigitLabel::createWithGlyphCount("12", "grid.png", 0, '0');
    ASSERT_NE(degenerate, nullptr) << "no glyph count: an empty label, not a division by zero";
    EXPECT_FALSE(degenerate->glyphRect('1', r));
    EXPECT_EQ(degenerate->getContentSize().width, 0.0f);
}

int inkedPixels(const Image& image) {
    int n = 0;
    // Starts at byte 3 and steps by 4 to read only alpha; faint antialiased edges of 128 or less
    // are not counted.
    for (size_t i = 3; i < image.rgba.size(); i += 4) n += image.rgba[i] > 128;
    return n;
}

TEST_F(LabelTest, ChineseTextRendersDistinctGlyphs) {
    ASSERT_FALSE(resolveFontFile("Arial").empty()) << "no font found for Arial";
    LabelText* label = LabelText::create("开始游戏", "Arial", 40.0f);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->getTexture(), nullptr);
    EXPECT_GT(inkedPixels(label->getTexture()->image()), 200);
    // Four characters of about 40 pixels each come to about 160, so a width above 120 shows that
    // none was dropped.
    EXPECT_GT(label->getContentSize().width, 3.0f * 40.0f);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));

    // A font without these characters would draw the same empty box for each.
    TextStyle style;
    style.size = 40.0f;
    Image kai = rasterizeText("开", style);
    Image you = rasterizeText("游", style);
    ASSERT_FALSE(kai.empty());
    // Equal widths come first, so that the inequality below speaks of the drawn shapes and not of
    // differently sized images.
    ASSERT_EQ(kai.width, you.width);
    EXPECT_NE(kai.rgba, you.rgba);

    label->setColor({255, 0, 0});
    label->setPosition(100.0f, 100.0f);
    Scene* scene = Scene::create();
    scene->addChild(label);
    Image frame = drawFrame(scene);
    // Untinted white text would have high green as well, so only pixels that took the red tint
    // count. The label is centred on (100, 100), and the scan spans its width of about 160.
    int red = 0;
    for (float y = 80.0f; y < 120.0f; y += 1.0f)
        for (float x = 10.0f; x < 190.0f; x += 1.0f) red += at(frame, x, y).r > 128 && at(frame, x, y).g < 64;
    EXPECT_GT(red, 200) << "tinted text on screen";
}

TEST_F(LabelTest, TextFollowsItsStringAndBox) {
    LabelText* label = LabelText::create("12", "Arial", 30.0f);
    float narrow = label->getContentSize().width;
    label->setString("1234567");
    EXPECT_GT(label->getContentSize().width, narrow * 2.0f) << "re-rendered for the new string";

    TextStyle left;
    left.size = 30.0f;
    left.box = Size(300.0f, 100.0f);
    left.hAlign = TextHAlign::Left;
    TextStyle right = left;
    right.hAlign = TextHAlign::Right;
    right.vAlign = TextVAlign::Bottom;
    auto inkColumns = [](const Image& image, int& first, int& last, int& lastRow) {
        // The starting values describe a blank image: first lies past the right edge and last
        // before the left one. Rows are scanned downward, so lastRow ends as the lowest inked row.
        first = image.width, last = -1, lastRow = -1;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.pixel(x, y)[3] > 128) first = std::min(first, x), last = std::max(last, x), lastRow = y;
    };
    Image l = rasterizeText("abc", left), r = rasterizeText("abc", right);
    ASSERT_EQ(l.width, 300);
    ASSERT_EQ(l.height, 100);
    int lf, ll, lrow, rf, rl, rrow;
    inkColumns(l, lf, ll, lrow);
    inkColumns(r, rf, rl, rrow);
    EXPECT_LT(lf, 10);
    EXPECT_GT(rl, 290);
    EXPECT_LT(lrow, 50) << "top aligned";
    EXPECT_GT(rrow, 80) << "bottom aligned";

    TextStyle wrapped = left;
    // Height 0 sets no fixed height: the image grows with the wrapped lines.
    wrapped.box = Size(100.0f, 0.0f);
    Image lines = rasterizeText("一二三四五六七八九十", wrapped);
    EXPECT_EQ(lines.width, 100);
    EXPECT_GE(lines.height, 3 * 30) << "ten 30-pixel characters need at least three 100-pixel lines";

    // A closing mark never starts a line: the character before it moves down with it.
    wrapped.box = Size(95.0f, 0.0f);  // three 30-pixel characters fit
    // Each character takes 30 pixels, so 三 occupies columns 60 to 90 of a full first line. When 》
    // would have to open the second line, 三 leaves with it and the first line's ink ends before
    // column 60.
    const Image plain = rasterizeText("一二三四", wrapped), marked = rasterizeText("一二三》", wrapped);
    auto firstLineInk = [](const Image& image) {
        int last = -1;
        // Reads only the top 30 rows, one line at this text size, so the image must be at least
        // that tall.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.pixel(x, y)[3] > 128) last = std::max(last, x);
        return last;
    };
    EXPECT_GT(firstLineInk(plain), 60) << "三 ends the first line";
    EXPECT_LT(firstLineInk(marked), 60) << "三》 go down together";
}

}  // namespace

namespace {

// A system whose best font for a name is `face` (none at all when its file is empty).
class FixedFinder : public FontFinder {
public:
    explicit FixedFinder(FontFace face) : face_(std::move(face)) {}
    // Ignores the requested name, so the outcome depends on the face alone.
    FontFace find(const std::string&) override { return face_; }

private:
    FontFace face_;
};

}  // namespace

// With no system font, or none that draws Chinese, the package's own font draws every text; a system font
// that can is kept. The packaged font is the one the build copies into the tree.
TEST_F(LabelTest, PackagedFontDrawsWhenTheSystemHasNoneThatCan) {
    const std::string packaged = std::string(RADISH_RESOURCE_ROOT) + "/hd/fonts/wqy-microhei.ttc";
    ASSERT_TRUE(std::filesystem::exists(packaged)) << "the build ships no font";
    std::filesystem::create_directories(dir() + "/hd/fonts");
    // copy_file throws if the target already exists, so the test directory must not hold this font
    // yet.
    std::filesystem::copy_file(packaged, dir() + "/hd/fonts/wqy-microhei.ttc");
    // Resolved before the loop replaces the finder, so this is the font the machine really offers.
    const FontFace system{resolveFontFile("Arial"), 0, true};
    struct Case {
        const char* what;
        FontFace found;
        std::string drawnWith;
    };
    // The first case has an empty file but a true flag, so the missing file alone must bring in
    // the packaged font. The second names the same file as the third and differs only in the flag,
    // so the flag decides, not the file's contents.
    const Case cases[] = {
        {"no system font", FontFace{"", 0, true}, dir() + "/hd/fonts/wqy-microhei.ttc"},
        {"a system font without Chinese", FontFace{system.file, 0, false}, dir() + "/hd/fonts/wqy-microhei.ttc"},
        {"a system font with Chinese", system, system.file},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setFontFinder(std::make_unique<FixedFinder>(c.found));
        setPackagedFont("fonts/wqy-microhei.ttc");
        EXPECT_EQ(resolveFontFile("Arial"), c.drawnWith);
        LabelText* label = LabelText::create("开始游戏", "Arial", 40.0f);
        ASSERT_NE(label->getTexture(), nullptr);
        EXPECT_GT(inkedPixels(label->getTexture()->image()), 200);
    }
    // Both settings would otherwise outlast this test and change the fonts of later ones.
    setPackagedFont("");
    setFontFinder(sdl::makeFontconfigFinder());
}
