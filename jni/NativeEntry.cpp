#include "NativeEntry.h"

#include "GameApp.h"

#include "engine/core/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Notices.h"

#include <memory>

namespace {

JavaVM* g_vm = nullptr;
constexpr const char* kComeToForeground = "event_come_to_foreground";

// Made on the first renderer initialisation and kept for the life of the process.
std::unique_ptr<GameApp>& gameApp() {
    static std::unique_ptr<GameApp> app;
    return app;
}

}  // namespace

namespace radish_jni {
JavaVM* javaVM() { return g_vm; }
}  // namespace radish_jni

jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    g_vm = vm;
    return kJniVersion14;
}

void Java_com_radishisles_game_GameRenderer_nativeInit(JNIEnv* /*env*/, jobject /*thiz*/, jint width, jint height) {
    if (gameApp()) {
        // The engine keeps its pictures in its own memory, so a new surface needs nothing rebuilt;
        // whoever redraws on its own is told the game is in front again.
        engine::log("surface re-created (%dx%d); the game goes on", width, height);
        engine::notices::post(kComeToForeground);
        return;
    }
    engine::Director::getInstance()->setFrameSize(engine::Size{static_cast<float>(width), static_cast<float>(height)});
    gameApp() = std::make_unique<GameApp>();
    gameApp()->run();
}

void Java_com_radishisles_game_GameRenderer_nativeRender(JNIEnv* /*env*/, jobject /*thiz*/) {
    engine::Director* director = engine::Director::getInstance();
    if (gameApp() && director->isAnimating()) director->stepFrame(static_cast<float>(director->getAnimationInterval()));
}

void Java_com_radishisles_game_GameRenderer_nativeKeyBack(JNIEnv* /*env*/, jobject /*thiz*/) {
    if (gameApp()) engine::Director::getInstance()->getTouchDispatcher()->injectKeyBack();
}

void Java_com_radishisles_game_GameRenderer_nativeOnPause(JNIEnv* /*env*/, jobject /*thiz*/) {
    if (gameApp()) gameApp()->enterBackground();
}

void Java_com_radishisles_game_GameRenderer_nativeOnResume(JNIEnv* /*env*/, jobject /*thiz*/) {
    if (gameApp()) gameApp()->enterForeground();
}
