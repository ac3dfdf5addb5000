/*
 * Calls the native entry points in the order a host would and checks their effect on the shared
 * director. The environment and object arguments are null, as the entry points do not use them.
 * The game made by the first nativeInit lasts as long as the process, so the launch checks hold
 * only if no earlier call was made in the same process.
 */
#include "AppFixture.h"
#include "BeginLayer.h"
#include "NativeEntry.h"
#include "TipLayer.h"

TEST_F(AppFixture, NativeEntryLaunchesTheGameOnceAndRunsItsFrames) {
    TempStore tmp;
    // A made-up address is enough: the load hook only stores the pointer and hands it back.
    auto* vm = reinterpret_cast<JavaVM*>(0x1234);
    EXPECT_EQ(JNI_OnLoad(vm, nullptr), 0x00010004);
    EXPECT_EQ(radish_jni::javaVM(), vm);

    // This size differs from the fixture's 720x1280, so the checks below prove that nativeInit
    // passed it on.
    Java_com_radishisles_game_GameRenderer_nativeInit(nullptr, nullptr, 480, 800);
    engine::Director* director = engine::Director::getInstance();
    EXPECT_EQ(director->getFrameSize().width, 480.0f);
    EXPECT_EQ(director->getFrameSize().height, 800.0f);
    engine::Application* app = engine::Application::getInstance();
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(app->isLaunched());
    EXPECT_EQ(vela_recording::count("VelaBusinessLoad"), 1u);
    engine::Scene* scene = director->getRunningScene();
    ASSERT_NE(running<TipLayer>(), nullptr);

    // A re-created surface: same game, same scene, no second launch; listeners hear it is in front again.
    int heard = 0;
    engine::notices::listen("event_come_to_foreground", this, [&heard] { ++heard; });
    Java_com_radishisles_game_GameRenderer_nativeInit(nullptr, nullptr, 1080, 1920);
    EXPECT_EQ(heard, 1);
    // The listener holds a reference to the local heard, so it must be gone before the test
    // returns.
    engine::notices::stopListening(this);
    EXPECT_EQ(engine::Application::getInstance(), app);
    EXPECT_EQ(vela_recording::count("VelaBusinessLoad"), 1u);
    EXPECT_EQ(director->getRunningScene(), scene);
    // The second call's 1080 is not taken over; only the first call sets the frame size.
    EXPECT_EQ(director->getFrameSize().width, 480.0f);

    const unsigned long frames = director->getTotalFrames();
    Java_com_radishisles_game_GameRenderer_nativeRender(nullptr, nullptr);
    EXPECT_EQ(director->getTotalFrames(), frames + 1);
    Java_com_radishisles_game_GameRenderer_nativeOnPause(nullptr, nullptr);
    EXPECT_TRUE(director->isPaused());
    Java_com_radishisles_game_GameRenderer_nativeRender(nullptr, nullptr);
    EXPECT_EQ(director->getTotalFrames(), frames + 1) << "a stopped frame loop runs no frames";
    Java_com_radishisles_game_GameRenderer_nativeOnResume(nullptr, nullptr);
    Java_com_radishisles_game_GameRenderer_nativeRender(nullptr, nullptr);
    // Two in all: the frame refused during the pause is not made up after the resume.
    EXPECT_EQ(director->getTotalFrames(), frames + 2);
}

// The phone's back key keeps the phone's meaning: on the main menu it ends the game at once, with no prompt.
TEST_F(AppFixture, NativeBackKeyIsThePhonesBackKey) {
    TempStore tmp;
    Java_com_radishisles_game_GameRenderer_nativeInit(nullptr, nullptr, 480, 800);
    engine::Director* director = engine::Director::getInstance();
    director->replaceScene(BeginLayer::scene());
    step(2);
    ASSERT_NE(running<BeginLayer>(), nullptr);
    Java_com_radishisles_game_GameRenderer_nativeKeyBack(nullptr, nullptr);
    // The key press is followed by one frame before its result is checked.
    Java_com_radishisles_game_GameRenderer_nativeRender(nullptr, nullptr);
    EXPECT_TRUE(director->isEnding());
    EXPECT_EQ(running<BeginLayer>()->quit_prompt, nullptr);
}
