// Test-only tool: draws the registration panels, a validation popup, the popup shown when no browser
// opens a page and the play-time notice to PNGs
// with the software renderer, through the real scenes.
//   registration_screens DATA_DIR OUT_DIR [WxH]   (default 720x1280)
#include "GameLanguage.h"
#include "GlobalSchedule.h"
#include "RegisterHandleLayer.h"

#include "engine/Engine.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/backend/sdl/SdlPlatformServices.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace {

// Draws the registration layer in four states and then the play-time notice, stepping the director
// by hand and saving a picture of each. Data directory, resources, frame size and renderer are set
// before the first scene is made. From then on freshRegistration supplies a new layer, the layer's
// own methods bring it to the wanted state, and shoot lets it settle before saving. One failed
// picture turns ok false, which skips the later shots and makes the exit status 1.
void step(int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->stepFrame(1.0f / 60.0f);
}

RegisterHandleLayer* freshRegistration() {
    engine::Director::getInstance()->runWithScene(RegisterHandleLayer::scene());
    step(2);
    for (engine::Node* n : engine::Director::getInstance()->getRunningScene()->getChildren())
        if (auto* layer = dynamic_cast<RegisterHandleLayer*>(n)) return layer;
    return nullptr;
}

bool shoot(const std::string& dir, const char* name) {
    step(20);  // the popups' pop-in is over
    const std::string file = dir + "/" + name;
    if (engine::sdl::saveScreenshot(file)) return true;
    std::fprintf(stderr, "cannot write %s\n", file.c_str());
    return false;
}

// 10:00 local time today, so the hour rule stays quiet for the notice of a used-up allowance.
std::time_t tenInTheMorning() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = 10;
    local.tm_min = 0;
    local.tm_sec = 0;
    return std::mktime(&local);
}

}  // namespace

int main(int argc, char** argv) {
    engine::Size size{720.0f, 1280.0f};
    int w = 0, h = 0;
    if (argc == 4 && std::sscanf(argv[3], "%dx%d", &w, &h) == 2 && w > 0 && h > 0)
        size = engine::Size{float(w), float(h)};
    if (argc != 3 && !(argc == 4 && w > 0)) {
        std::fprintf(stderr, "usage: registration_screens DATA_DIR OUT_DIR [WxH]\n");
        return 2;
    }
    const std::string out = argv[2];
    engine::UserStore::setDataDirectory(argv[1]);
    engine::ResourceFinder::getInstance()->setResourceRoot(RADISH_RESOURCE_ROOT);
    engine::ResourceFinder::getInstance()->setResourceDirectory("hd");
    GameLanguage::show(GameLanguage::atLaunch());  // the kept choice, else the locale (LANGUAGE=en for English)
    engine::Director::getInstance()->setFrameSize(size);
    if (!engine::sdl::initHeadless(size)) return 1;
    engine::Director::getInstance()->setRenderer(engine::sdl::renderer());

    RegisterHandleLayer* layer = freshRegistration();
    bool ok = layer && shoot(out, "register-start.png");

    layer->toRegister();
    layer->nameBox()->setText("李小萌");
    layer->phoneBox()->beginEditing();
    ok = ok && shoot(out, "register-form.png");

    layer->phoneBox()->endEditing();
    layer->idBox()->setText("11010519491231002");
    layer->registerSubmit();
    ok = ok && shoot(out, "register-error.png");

    layer = freshRegistration();
    layer->toPrivacy();
    ok = ok && shoot(out, "register-privacy.png");

    engine::sdl::installNativeOpenUrl();  // with no display there is no browser: the page is not shown
    layer->privacyURL();
    ok = ok && shoot(out, "register-no-browser.png");
    freshRegistration();

    engine::clock::setFixedTime(tenInTheMorning());
    const std::tm morning = engine::clock::localTime();
    char date[32];
    std::strftime(date, sizeof date, "%Y:%m:%d", &morning);
    engine::UserStore::getInstance()->setStringForKey("LastDate", date);
    engine::UserStore::getInstance()->setIntegerForKey("UserAge", 0);
    engine::UserStore::getInstance()->setIntegerForKey("TodayTime", 3599);
    GlobalSchedule::start(1, 0);
    step(61);
    ok = ok && GlobalSchedule::m_pSchedule->isNoticeShown() && shoot(out, "limiter-notice.png");

    engine::Director::getInstance()->setRenderer(nullptr);
    engine::sdl::shutdown();
    return ok ? 0 : 1;
}
