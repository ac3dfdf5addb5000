// Finding packaged files, sharing textures, and what a missing picture does.
#include <cstring>
#include <fstream>
#include <vector>

#include "RenderFixture.h"
#include "engine/resources/PictureHeader.h"

using namespace engine;

namespace {

// Exercises file lookup, shared textures, picture headers and named sprite frames through real
// files below dir() and the shared ResourceFinder, TextureCache and FrameCache instances. Most
// tests write their files first, ask an instance for them by relative name, and then check the
// returned text, texture or drawn pixels. Because the caches remember earlier results, the order
// of writing, requesting and clearing inside a test is part of what it checks. Objects made by
// create functions live only until the frame pool is drained unless something retains them, so
// some tests keep a reference of their own.
class ResourcesTest : public RenderFixture {
protected:
    // The parent folders are made first because an ofstream does not create them. Binary mode
    // keeps the bytes as given, which the size check and the hand-made PNG header rely on. The
    // stream is a temporary, so the file is closed and complete when this returns.
    void writeText(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(dir() + "/" + relative).parent_path());
        std::ofstream(dir() + "/" + relative, std::ios::binary) << text;
    }

    // Log lines written while fn runs.
    template <class Fn>
    std::vector<std::string> logged(Fn fn) {
        std::vector<std::string> lines;
        // The sink writes into the local vector by reference, so it must be taken away again
        // before the vector is returned.
        setLogSink([&](const std::string& line) { lines.push_back(line); });
        fn();
        setLogSink(nullptr);
        return lines;
    }
};

// The test sets neither directory itself: it relies on the root being dir() and the resource
// directory being "hd" when it starts.
TEST_F(ResourcesTest, ResourceDirectoryIsSearchedBeforeTheRoot) {
    writeText("hd/data/both.txt", "from hd");
    writeText("data/both.txt", "from root");
    writeText("data/root-only.txt", "root");
    std::filesystem::create_directories(dir() + "/hd/adir");
    ResourceFinder* files = ResourceFinder::getInstance();

    EXPECT_EQ(files->fullPathForFilename("data/both.txt"), dir() + "/hd/data/both.txt");
    EXPECT_EQ(files->getStringFromFile("data/both.txt"), "from hd");
    EXPECT_EQ(files->getStringFromFile("data/root-only.txt"), "root");
    EXPECT_EQ(files->fullPathForFilename("data/none.txt"), "");
    EXPECT_EQ(files->fullPathForFilename("adir"), "") << "a directory is not a file";
    EXPECT_EQ(files->fullPathForFilename(""), "");
    EXPECT_TRUE(files->getFileData("data/none.txt").empty());
    // "from hd" is 7 bytes, so the data comes back without an added terminator.
    EXPECT_EQ(files->getFileData("data/both.txt").size(), 7u);
    // This name has already missed above, so a remembered miss would show up here as an empty
    // string.
    writeText("data/none.txt", "late");
    EXPECT_EQ(files->getStringFromFile("data/none.txt"), "late") << "a name not found is looked for again";

    // The name was resolved to the hd copy earlier. A path remembered across the change of
    // directory would still give "from hd".
    files->setResourceDirectory("");
    EXPECT_EQ(files->getStringFromFile("data/both.txt"), "from root");
}

// A file held in memory is read before the one on disk, has no path, and goes when dropped.
TEST_F(ResourcesTest, FilesHeldInMemoryAreReadBeforeTheDisk) {
    writeText("hd/data/level.txt", "on disk");
    ResourceFinder* files = ResourceFinder::getInstance();
    files->holdInMemory("data/level.txt", {'h', 'e', 'l', 'd'});
    files->holdInMemory("data/only-held.txt", {'x'});
    EXPECT_EQ(files->getStringFromFile("data/level.txt"), "held");
    EXPECT_EQ(files->getStringFromFile("data/only-held.txt"), "x");
    // A copy does exist under hd, but the held one hides it from path lookup too, so an empty path
    // does not mean the name cannot be read.
    EXPECT_EQ(files->fullPathForFilename("data/level.txt"), "");
    files->dropHeldFiles();
    EXPECT_EQ(files->getStringFromFile("data/level.txt"), "on disk");
    EXPECT_TRUE(files->getFileData("data/only-held.txt").empty());
    // Held once more because dropHeldFiles has just emptied the store; otherwise the reset below
    // would have nothing to drop.
    files->holdInMemory("data/level.txt", {'h'});
    files->reset();
    // Root and directory are given again after the reset so that the last lookup can reach the
    // copy on disk.
    files->setResourceRoot(dir());
    files->setResourceDirectory("hd");
    EXPECT_EQ(files->getStringFromFile("data/level.txt"), "on disk") << "a reset drops them too";
}

TEST_F(ResourcesTest, VisibleBoxIsTheSmallestBoxAroundEveryPixelNotClear) {
    struct Case {
        std::vector<std::pair<int, int>> shown;  // pixels with alpha 1, the rest clear
        Rect box;
    };
    // Both outermost pixels count as inside. Pixels (1,0) and (3,2) give x 1, y 0, width 3 - 1 + 1
    // = 3 and height 2 - 0 + 1 = 3. With nothing shown the box is the default Rect. The last case
    // takes its left, right and bottom edges from different pixels.
    const std::vector<Case> cases = {
        {{}, Rect()},
        {{{4, 3}}, Rect(4, 3, 1, 1)},
        {{{0, 0}}, Rect(0, 0, 1, 1)},
        {{{2, 1}}, Rect(2, 1, 1, 1)},
        {{{1, 0}, {3, 2}}, Rect(1, 0, 3, 3)},
        {{{0, 1}, {4, 2}}, Rect(0, 1, 5, 2)},
        {{{3, 1}, {1, 1}, {2, 3}}, Rect(1, 1, 3, 3)},
    };
    for (const Case& c : cases) {
        // The clear pixels still carry colour 9, so a scan that looked at colour instead of alpha
        // would find the whole picture visible.
        Image image = solidImage(5, 4, {9, 9, 9, 0});
        // Four bytes per pixel, alpha last: (4,3) is byte (3 * 5 + 4) * 4 + 3 = 79, the final one
        // of 80. Alpha 1 is the smallest value not clear, so any higher threshold would miss it.
        for (auto [x, y] : c.shown) image.rgba[(static_cast<size_t>(y) * 5 + x) * 4 + 3] = 1;
        Texture* texture = Texture::createWithImage(std::move(image));
        const Rect& got = texture->visibleBox();
        EXPECT_TRUE(got.origin.x == c.box.origin.x && got.origin.y == c.box.origin.y &&
                    got.size.width == c.box.size.width && got.size.height == c.box.size.height)
            << c.shown.size() << " shown, got " << got.origin.x << "," << got.origin.y << " " << got.size.width << "x"
            << got.size.height;
    }
    Texture* opaque = Texture::createWithImage(solidImage(5, 4, {9, 9, 9, 255}));
    EXPECT_EQ(opaque->visibleBox().size.width, 5.0f);
    EXPECT_EQ(opaque->visibleBox().size.height, 4.0f);
}

TEST_F(ResourcesTest, ClearCoreIsTheLargestClearRectangle) {
    struct Case {
        const char* what;
        std::vector<const char*> rows;  // '#' shown (alpha 1), '.' clear
        Rect core;
    };
    // Area decides. In the step case the tall part is 2 x 3 = 6 and the low part 5 x 2 = 10, so
    // the low one wins. In the marked frame the strip above the mark is 5 x 1 = 5, while the
    // blocks left and right of it are both 2 x 3 = 6, and the left one is expected. An opaque
    // picture has no core and gives the default Rect.
    const std::vector<Case> cases = {
        {"a frame's open middle", {"######", "#....#", "#....#", "######"}, Rect(1, 1, 4, 2)},
        {"opaque", {"###", "###"}, Rect()},
        {"clear throughout", {"...", "..."}, Rect(0, 0, 3, 2)},
        {"the taller of two", {"..#...", "..#...", "..#..."}, Rect(3, 0, 3, 3)},
        {"a step: the wide low part beats the tall narrow one", {"#..###", "#.....", "#....."}, Rect(1, 1, 5, 2)},
        {"a mark inside a frame", {"#######", "#.....#", "#..#..#", "#.....#", "#######"}, Rect(1, 1, 2, 3)},
    };
    for (const Case& c : cases) {
        // The width is taken from the first row alone, so every row of a case must be equally
        // long.
        const int w = static_cast<int>(std::strlen(c.rows[0])), h = static_cast<int>(c.rows.size());
        Image image = solidImage(w, h, {9, 9, 9, 0});
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (c.rows[static_cast<size_t>(y)][x] == '#') image.rgba[(static_cast<size_t>(y) * w + x) * 4 + 3] = 1;
        Texture* texture = Texture::createWithImage(std::move(image));
        const Rect& got = texture->clearCore();
        EXPECT_TRUE(got.origin.x == c.core.origin.x && got.origin.y == c.core.origin.y &&
                    got.size.width == c.core.size.width && got.size.height == c.core.size.height)
            << c.what << ": got " << got.origin.x << "," << got.origin.y << " " << got.size.width << "x"
            << got.size.height;
    }
}

TEST_F(ResourcesTest, OneTextureIsSharedPerFileAndSurvivesCacheClearing) {
    writePicture("a.png", solidImage(8, 4, {10, 20, 30, 255}));
    writePicture("b.png", solidImage(2, 2, {1, 2, 3, 255}));
    TextureCache* cache = TextureCache::getInstance();

    Sprite* first = Sprite::create("a.png");
    Sprite* second = Sprite::create("a.png");
    // Keeps this sprite past the drain below; the release at the end of the test balances it.
    first->retain();
    ASSERT_NE(first->getTexture(), nullptr);
    EXPECT_EQ(first->getTexture(), second->getTexture());
    EXPECT_EQ(first->getContentSize(), Size(8.0f, 4.0f));
    EXPECT_EQ(first->textureName(), "a.png");
    Texture* b = cache->addImage("b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(cache->count(), 2u);

    // Draining lets go of the second sprite and its hold on a.png. b.png was never given to a
    // sprite, so after this only the cache holds it.
    FramePool::drain();  // only `first` is kept now
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->count(), 1u) << "b.png had no holder, a.png is still shown";

    Texture* shown = first->getTexture();
    cache->removeAllTextures();
    EXPECT_EQ(cache->count(), 0u);
    EXPECT_EQ(first->getTexture(), shown);
    EXPECT_EQ(shown->getPixelsWide(), 8) << "the sprite's reference keeps the picture alive";
    // The name can be requested again after clearing, even while the old texture is still in use
    // by the sprite.
    EXPECT_NE(cache->addImage("a.png"), nullptr);
    first->release();
}

// Pictures are held per screen: once the next screen has been drawn, the ones only the screen before used are let
// go; one both use stays the same picture, never decoded again.
TEST_F(ResourcesTest, PicturesOnlyTheOldScreenUsedGoOnceTheNextIsShown) {
    writePicture("menu.png", solidImage(8, 8, {10, 20, 30, 255}));
    writePicture("shared.png", solidImage(4, 4, {1, 2, 3, 255}));
    writePicture("level.png", solidImage(6, 6, {40, 50, 60, 255}));
    TextureCache* cache = TextureCache::getInstance();
    auto screen = [](std::initializer_list<const char*> pictures) {
        Scene* scene = Scene::create();
        for (const char* file : pictures) scene->addChild(Sprite::create(file));
        return scene;
    };
    // Sprites load their pictures while the scene is being built, before drawFrame gets it.
    drawFrame(screen({"menu.png", "shared.png"}));
    // This reference keeps the texture alive, so comparing addresses below is meaningful, and it
    // is also the one holder left when the empty screen is shown.
    RefPtr<Texture> shared = cache->addImage("shared.png");
    EXPECT_EQ(cache->count(), 2u);
    // Building this screen brings the cache to three pictures, menu, shared and level; drawing it
    // lets menu.png go, which leaves two.
    drawFrame(screen({"level.png", "shared.png"}));
    EXPECT_EQ(cache->count(), 2u) << "menu.png went, level.png came";
    EXPECT_EQ(cache->addImage("shared.png"), shared.get());
    drawFrame(screen({}));
    EXPECT_EQ(cache->count(), 1u) << "only our own reference keeps shared.png";
}

TEST_F(ResourcesTest, MissingPictureGivesAnEmptySpriteAndOneLogLine) {
    Sprite* sprite = nullptr;
    std::vector<std::string> lines = logged([&] { sprite = Sprite::create("button/none.png"); });
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->textureName(), "button/none.png");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("button/none.png"), std::string::npos);

    // This file is found but cannot be decoded, a different failure from a missing name, with the
    // same result: null and one line.
    writeText("hd/broken.png", "not a picture");
    lines = logged([&] { EXPECT_EQ(TextureCache::getInstance()->addImage("broken.png"), nullptr); });
    EXPECT_EQ(lines.size(), 1u);

    Scene* scene = Scene::create();
    // The sprite was never retained, so nothing between its creation and this call may drain the
    // pool.
    scene->addChild(sprite);
    scene->addChild(DigitLabel::create("123", "none.png", 10, 10, '0'));
    ProgressBar* bar = ProgressBar::create(Sprite::create("none.png"));
    bar->setPercentage(50.0f);
    scene->addChild(bar);
    Image frame = drawFrame(scene);  // draws nothing, does not crash
    EXPECT_TRUE(at(frame, 100, 100).r == 0 && at(frame, 100, 100).g == 0);
}

// A picture that failed is not looked for, decoded or logged again at every request, and one whose
// header announces more pixels than the cache takes is refused before any pixel is decoded.
TEST_F(ResourcesTest, FailedPictureIsRefusedOnceAndHugeOnesAreNeverDecoded) {
    TextureCache* cache = TextureCache::getInstance();
    std::vector<std::string> lines = logged([&] {
        // All 68 requests must return null, yet only the first may write to the log.
        for (int i = 0; i < 68; ++i) EXPECT_EQ(cache->addImage("button/none.png"), nullptr);
    });
    EXPECT_EQ(lines.size(), 1u);

    // A valid PNG signature and header announcing 20000 x 20000, and nothing after it.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x4e\x20\0\0\x4e\x20\x08\x06\0\0\0", 29);
    // The header is 8 signature bytes, 4 of length, 4 of type and 13 of data, 29 in all; the
    // length is passed explicitly because the literal contains zero bytes. 0x4e20 is 20000.
    writeText("hd/huge.png", png);
    lines = logged([&] {
        for (int i = 0; i < 3; ++i) EXPECT_EQ(cache->addImage("huge.png"), nullptr);
    });
    ASSERT_EQ(lines.size(), 1u);
    // With no pixel data in the file a decoder would fail as well, so the wording is what shows
    // that the size check came first.
    EXPECT_NE(lines[0].find("too large"), std::string::npos) << lines[0];

    // Clearing also forgets failed names; without it the picture written next would stay refused.
    cache->removeAllTextures();
    writePicture("button/none.png", solidImage(2, 2, {1, 2, 3, 255}));
    EXPECT_NE(cache->addImage("button/none.png"), nullptr) << "a cleared cache tries again";
}

TEST(PictureHeader, SizesComeFromPngAndJpegHeaders) {
    struct Case {
        const char* name;
        std::string bytes;
        bool known;
        uint32_t width, height;
    };
    // The 24 bytes end right after the height, so the size must be readable without the rest of
    // the header. Cut to 20 bytes, the height is gone.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x02\0\0\x03\x04", 24);
    // SOI, an APP0 segment of 4 bytes, then SOF0: length 17, precision 8, height 0x0140, width 0x00f0.
    const std::string jpeg("\xff\xd8\xff\xe0\x00\x04\x00\x00\xff\xc0\x00\x11\x08\x01\x40\x00\xf0", 17);
    // A segment's length counts its own two bytes, so the APP0 segment ends at 2 + 2 + 4 = 8,
    // where SOF0 begins. JPEG stores height before width, hence 0xf0 wide and 0x140 high. Cut at
    // 12, the frame's sizes are missing. A length of zero cannot even cover itself and must be
    // refused.
    const Case cases[] = {
        {"png", png, true, 0x0102, 0x0304},
        {"png cut short", png.substr(0, 20), false, 0, 0},
        {"jpeg after an app segment", jpeg, true, 0xf0, 0x140},
        {"jpeg cut before the frame", jpeg.substr(0, 12), false, 0, 0},
        {"jpeg zero-length segment", std::string("\xff\xd8\xff\xe0\x00\x00\xff\xc0", 8), false, 0, 0},
        {"text", "not a picture", false, 0, 0},
        {"empty", "", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureSize size;
        bool known = readPictureSize(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), size);
        EXPECT_EQ(known, c.known);
        // After a failed read the contents of size are not checked, so callers must go by the
        // return value.
        if (c.known) {
            EXPECT_EQ(size.width, c.width);
            EXPECT_EQ(size.height, c.height);
        }
    }
}

TEST_F(ResourcesTest, SpriteFramesAreFoundByName) {
    // Red on the left half, blue on the right: a frame that ignored its x offset of 10 would draw
    // red.
    writePicture("strip.png", makeImage(20, 10, [](int x, int) -> Rgba {
                     return x < 10 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
                 }));
    Texture* strip = TextureCache::getInstance()->addImage("strip.png");
    FrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(strip, Rect(10, 0, 10, 10)), "blue");
    Sprite* blue = Sprite::createWithSpriteFrameName("blue");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->getContentSize(), Size(10.0f, 10.0f));
    blue->setPosition(100.0f, 100.0f);
    Scene* scene = Scene::create();
    scene->addChild(blue);
    Image frame = drawFrame(scene);
    EXPECT_EQ(at(frame, 100, 100).b, 255);
    EXPECT_EQ(at(frame, 100, 100).r, 0);
    FrameCache::getInstance()->removeSpriteFrames();
    EXPECT_EQ(FrameCache::getInstance()->getSpriteFrameByName("blue"), nullptr);
}

}  // namespace
