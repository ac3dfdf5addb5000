#include "desktop/SecondCopy.h"

#include <cstdio>
#include <string>

#include "engine/backend/sdl/SdlEarlyMessageBox.h"
#include "engine/storage/UserStore.h"

int refuseSecondCopy(const DesktopOptions& options, const char* program) {
    const std::string dir = engine::UserStore::getDataDirectory();
    std::fprintf(stderr, "%s: another copy of the game is running on the player record in %s; close it first\n",
                 program, dir.c_str());
    if (!options.headless) {
        engine::sdl::showMessageBoxWithoutWindow(
            "Radish Isles",
            "游戏已经在运行，进度无法保存。请先关闭另一个游戏窗口。\n\n"
            "Radish Isles is already running: this copy could not save your progress. Close the other copy first.");
    }
    return 1;
}
