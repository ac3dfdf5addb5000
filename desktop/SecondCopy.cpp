#include "desktop/SecondCopy.h"

#include <cstdio>
#include <string>

#include "GameLanguage.h"
#include "engine/backend/sdl/SdlEarlyMessageBox.h"
#include "engine/resources/ResourceFinder.h"
#include "engine/storage/UserStore.h"

int refuseSecondCopy(const DesktopOptions& options, const char* program) {
    const std::string dir = engine::UserStore::getDataDirectory();
    std::fprintf(stderr, "%s: another copy of the game is running on the player record in %s; close it first\n",
                 program, dir.c_str());
    if (!options.headless) {
        // The record is another copy's now, so its kept language is out of reach: --lang or the locale decides.
        engine::ResourceFinder::getInstance()->setResourceDirectory("hd");  // where the catalogue lies, as in play
        GameLanguage::show(GameLanguage::withoutRecord());
        engine::sdl::showMessageBoxWithoutWindow("Radish Isles",
                                                 engine::tr("游戏已经在运行，进度无法保存。请先关闭另一个游戏窗口。"));
    }
    return 1;
}
