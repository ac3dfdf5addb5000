// The first scene the desktop host shows. Until the game's start-up takes over, this is a small
// engine check: drawn pictures, Chinese text, a moving action and a button.
#include <cmath>
#include <memory>
#include <string>

#include "AutoplayBot.h"
#include "HelloWorld.h"
#include "desktop/DesktopOptions.h"
#include "engine/Engine.h"

namespace {

using namespace engine;

// Pixel centre of column/row i as a float.
float centre(int i) { return static_cast<float>(i) + 0.5f; }

uint8_t channel(float v) { return static_cast<uint8_t>(std::fmin(255.0f, std::fmax(0.0f, v))); }

// A soft disc in one colour, drawn in code so the scene needs no packaged pictures.
Texture* discTexture(int diameter, Color3B c) {
    Image image;
    image.width = image.height = diameter;
    image.rgba.resize(static_cast<size_t>(diameter) * diameter * 4);
    const float r = static_cast<float>(diameter) * 0.5f;
    for (int y = 0; y < diameter; ++y) {
        for (int x = 0; x < diameter; ++x) {
            float d = std::hypot(centre(x) - r, centre(y) - r) / r;
            float light = 1.0f - 0.45f * std::hypot(centre(x) - r * 0.7f, centre(y) - r * 0.7f) / r;
            uint8_t* p = image.pixel(x, y);
            p[0] = channel(static_cast<float>(c.r) * light + 40.0f);
            p[1] = channel(static_cast<float>(c.g) * light + 40.0f);
            p[2] = channel(static_cast<float>(c.b) * light + 40.0f);
            p[3] = channel(d >= 1.0f ? 0.0f : std::fmin(1.0f, (1.0f - d) * r / 1.5f) * 255.0f);
        }
    }
    return Texture::createWithImage(std::move(image), "generated/disc");
}

// A rounded button face with a darker rim.
Texture* buttonTexture(int w, int h, Color3B face) {
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.resize(static_cast<size_t>(w) * h * 4);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const float radius = fh * 0.45f;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float cx = std::fmax(radius, std::fmin(fw - radius, centre(x)));
            float cy = std::fmax(radius, std::fmin(fh - radius, centre(y)));
            float d = std::hypot(centre(x) - cx, centre(y) - cy);
            float shade = d > radius - 5.0f ? 0.5f : 1.0f - 0.35f * static_cast<float>(y) / fh;  // rim, then face
            uint8_t* p = image.pixel(x, y);
            p[0] = channel(static_cast<float>(face.r) * shade);
            p[1] = channel(static_cast<float>(face.g) * shade);
            p[2] = channel(static_cast<float>(face.b) * shade);
            p[3] = d > radius ? 0 : 255;
        }
    }
    return Texture::createWithImage(std::move(image), "generated/button");
}

Vec2 percentOf(Size s, float px, float py) { return {s.width * px / 100.0f, s.height * py / 100.0f}; }

void addPieces(Node* layer, Size win) {
    const Color3B colours[] = {{230, 60, 60}, {60, 170, 80}, {60, 110, 230}, {240, 200, 40}, {170, 80, 200}};
    for (int i = 0; i < 5; ++i) {
        Sprite* piece = Sprite::createWithTexture(discTexture(96, colours[i]));
        const float step = static_cast<float>(i);
        piece->setPosition(percentOf(win, 14.0f + 18.0f * step, 30.0f));
        layer->addChild(piece);
        piece->runAction(RepeatForever::create(Sequence::createWithTwoActions(
            EaseIn::create(MoveBy::create(0.6f + 0.1f * step, Vec2(0.0f, 120.0f)), 2.0f),
            EaseIn::create(MoveBy::create(0.6f + 0.1f * step, Vec2(0.0f, -120.0f)), 2.0f))));
    }
    Sprite* spinner = Sprite::createWithTexture(buttonTexture(160, 60, {250, 140, 40}));
    spinner->setPosition(percentOf(win, 50.0f, 50.0f));
    spinner->runAction(RepeatForever::create(RotateBy::create(3.0f, 360.0f)));
    layer->addChild(spinner);
}

void addTitleAndButton(Node* layer, Size win) {
    LabelText* title = LabelText::create("萝卜岛 Radish Isles", "Arial", 56.0f);
    title->setPosition(percentOf(win, 50.0f, 85.0f));
    title->setColor({255, 240, 200});
    layer->addChild(title);

    LabelText* status = LabelText::create("引擎测试场景", "Arial", 32.0f);
    status->setPosition(percentOf(win, 50.0f, 78.0f));
    layer->addChild(status);

    Sprite* normal = Sprite::createWithTexture(buttonTexture(320, 100, {70, 170, 70}));
    Sprite* pressed = Sprite::createWithTexture(buttonTexture(320, 100, {40, 120, 40}));
    auto taps = std::make_shared<int>(0);
    MenuItemSprite* button = MenuItemSprite::create(normal, pressed, [status, taps](Ref*) {
        ++*taps;
        status->setString("按下了 " + std::to_string(*taps) + " 次");
    });
    LabelText* caption = LabelText::create("开始游戏", "Arial", 40.0f);
    caption->setPosition(Vec2(160.0f, 50.0f));
    button->addChild(caption);
    button->setPosition(percentOf(win, 50.0f, 12.0f));
    Menu* menu = Menu::create();
    menu->addChild(button);
    layer->addChild(menu);
}

// Starts level n as stage select would, and records its island so leaving the level finds it.
void startLevel(int n) {
    constexpr int kLevelsPerIsland = 16;
    UserStore* store = UserStore::getInstance();
    store->setIntegerForKey("level", n);
    store->setIntegerForKey("Mode", n > 0 ? (n - 1) / kLevelsPerIsland + 1 : 1);
    store->flush();
    Director::getInstance()->runWithScene(HelloWorld::scene());
}

// --autoplay: the bot plays every level scene that runs, for the whole process.
void attachBot(const DesktopOptions& options) {
    static AutoplayBot* bot = nullptr;
    if (bot != nullptr) return;
    BotSettings settings;
    if (options.hasSeed) settings.seed = static_cast<unsigned>(options.seed);
    bot = new AutoplayBot(settings);  // never deleted: it plays until the process ends
    bot->attach();
}

}  // namespace

void startFirstScene(const DesktopOptions& options) {
    if (options.autoplay) attachBot(options);
    FileUtils::getInstance()->setResourceDirectory("hd");
    Director* director = Director::getInstance();
    if (options.level >= 0) {
        startLevel(options.level);
        return;
    }
    Size win = director->getWinSize();
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(Color4B(40, 90, 140, 255)));
    Layer* layer = Layer::create();
    scene->addChild(layer);
    addPieces(layer, win);
    addTitleAndButton(layer, win);
    director->runWithScene(scene);
}
