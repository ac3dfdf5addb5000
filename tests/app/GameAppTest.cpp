/*
 * Checks what a launch sets up, stores and shows, in two ways. The AppFixture tests run GameApp in
 * this process, step frames by hand and look at the director, the recorded sounds and the recorded
 * bridge calls. The DesktopHost tests run the built host as a separate process and judge it by its
 * exit status and the record it leaves. In both, the TempStore comes first and is filled before
 * the code that reads it runs.
 */
#include "AppFixture.h"
#include "BeginLayer.h"
#include "GameApp.h"
#include "TipLayer.h"

#include <cstdlib>
#include <map>
#include <string>
#include "engine/testing/EngineReset.h"

namespace {

using Record = std::map<std::string, int>;

void write(const Record& record) {
    for (const auto& [key, value] : record) TempStore::set(key, value);
}

}  // namespace

TEST_F(AppFixture, LaunchSeedsTheFirstRunAndAppliesTheStoredSwitches) {
    struct Case {
        const char* what;
        Record stored;
        float music, effects;
        int musicKey, soundKey;  // what the record holds afterwards (-1: absent)
    };
    // The first two rows differ only in firstgame: once it is stored, missing switches count as
    // off and stay missing, whereas a first run writes both as 1.
    const Case cases[] = {
        {"fresh install", {}, 1.0f, 1.0f, 1, 1},
        {"started before, switches never stored", {{"firstgame", 1}}, 0.0f, 0.0f, -1, -1},
        {"music on, sound off", {{"firstgame", 1}, {"musicopen", 1}, {"soundopen", 0}}, 1.0f, 0.0f, 1, 0},
        {"only 1 counts as on", {{"firstgame", 1}, {"musicopen", 2}, {"soundopen", 1}}, 0.0f, 1.0f, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempStore tmp;
        // SetUp ran before this row's store existed, so the engine is reset again. That also puts
        // both volumes at 0.5, which no row expects, so a launch that left them alone would fail.
        fresh();
        write(c.stored);
        GameApp app;
        ASSERT_EQ(app.run(), 0);

        EXPECT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), c.music);
        EXPECT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), c.effects);
        EXPECT_EQ(audio->musicVolume, c.music);
        EXPECT_EQ(audio->effectsVolume, c.effects);
        // fresh() clears the recorded calls, so the count is for this row's launch alone.
        EXPECT_EQ(vela_recording::count("VelaBusinessLoad"), 1u) << vela_recording::dump();

        // The menu starts its music at the applied volume, silent rather than stopped.
        engine::Director::getInstance()->replaceScene(BeginLayer::scene());
        step(1);
        ASSERT_FALSE(audio->musicPlays.empty());
        EXPECT_EQ(audio->musicPlays.front().file, "sound/bgmb.mp3");
        EXPECT_EQ(audio->musicPlays.front().volume, c.music);

        killAndReopenStore();  // what the launch wrote is durable
        EXPECT_EQ(TempStore::get("firstgame"), 1);
        // The default of -1 tells a key that was never written from one stored as 0.
        EXPECT_EQ(TempStore::get("musicopen", -1), c.musicKey);
        EXPECT_EQ(TempStore::get("soundopen", -1), c.soundKey);
        // Runs while this row's app and store still exist; both are destroyed when the loop body
        // ends.
        engine::test_seam::resetEngine();
    }
}

TEST_F(AppFixture, LaunchSetsUpTheDirectorAndOpensOnTheCover) {
    TempStore tmp;
    TempStore::set("level", 37);
    TempStore::set("UserAge", 30);
    GameApp app;
    ASSERT_EQ(app.run(), 0);
    engine::Director* director = engine::Director::getInstance();
    // The fixture set 1/30, so this value can only come from the launch.
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(engine::ResourceFinder::getInstance()->getResourceDirectory(), "hd");
    ASSERT_NE(running<TipLayer>(), nullptr);
    // At the fixture's 1/60 s a frame, 301 frames are just over five seconds, by which time the
    // menu must have taken over from the tip screen.
    step(301);
    EXPECT_NE(running<BeginLayer>(), nullptr);
    EXPECT_EQ(TempStore::get("level"), 37) << "the stored level waits for the stage select";
}

TEST_F(AppFixture, BackgroundFreezesTheLevelAndForegroundGoesOnWhereItStood) {
    TempStore tmp;
    GameApp app;
    ASSERT_EQ(app.run(), 0);
    TempStore::set("level", 5);
    engine::Director::getInstance()->replaceScene(HelloWorld::scene());
    step(90);
    HelloWorld* level = runningLevel();
    // Stops the test here, since the lines below read through this pointer.
    ASSERT_NE(level, nullptr);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    ASSERT_TRUE(audio->musicOn);
    const float before = level->board->scene_time;
    // Taken after the level has started, so the last check sees only calls made by the pause, the
    // resume and the frames after them.
    const size_t bridgeCalls = vela_recording::calls().size();

    app.enterBackground();
    engine::Director* director = engine::Director::getInstance();
    EXPECT_TRUE(director->isPaused());
    EXPECT_FALSE(director->isAnimating());
    EXPECT_TRUE(audio->musicPaused);
    step(30);  // a host that still stepped frames would move nothing
    EXPECT_EQ(level->board->scene_time, before);

    app.enterForeground();
    EXPECT_FALSE(director->isPaused());
    EXPECT_TRUE(director->isAnimating());
    EXPECT_FALSE(audio->musicPaused);
    EXPECT_TRUE(audio->musicOn);
    EXPECT_EQ(audio->musicPlays.size(), 1u) << "music resumes, it does not start over";
    // The time stood exactly still while paused, so one frame is enough to show it moving again.
    step(1);
    EXPECT_EQ(director->getRunningScene(), scene);
    EXPECT_GT(level->board->scene_time, before);
    EXPECT_EQ(vela_recording::calls().size(), bridgeCalls) << vela_recording::dump();
}

// A level opened from the command line is played under the same daily allowance as one reached from the cover:
// the limiter counts a guest's and a minor's seconds (two in 130 frames) and never an adult's.
TEST(DesktopHost, ALevelStartedDirectlyRunsThePlayTimeLimiter) {
    struct Case {
        int age, counted;  // age 0: never registered, a guest
    };
    // At 60 frames a second, 130 frames last about 2.17 s, hence two whole seconds. Age 18 is
    // already an adult: the key must stay absent, which reads back as -1.
    for (const Case& c : {Case{0, 2}, Case{12, 2}, Case{18, -1}}) {
        SCOPED_TRACE(c.age);
        TempStore tmp;
        TempStore::set("UserAge", c.age);
        // The host opens the same directory from its own process, so this one lets go of the store
        // first and picks it up again with restart().
        engine::test_seam::closeStoreWithoutFlush();
        const std::string command = std::string(DESKTOP_HOST) + " --headless --frames 130 --data-dir " + tmp.dir() +
                                    " --level 1 >/dev/null 2>&1";
        // The command's output is thrown away, so a failed host shows up here only as a non-zero
        // status.
        ASSERT_EQ(std::system(command.c_str()), 0);
        tmp.restart();
        EXPECT_EQ(TempStore::get("TodayTime", -1), c.counted);
    }
}

// The three values expected in both rows match the fresh install row of the launch test, here
// reached through the real host.
TEST(DesktopHost, StartsThroughTheLaunchStepsWithOrWithoutALevel) {
    struct Case {
        const char* args;
        int level, mode;  // -1: absent (the cover opens and stores nothing)
    };
    for (const Case& c : {Case{"", -1, -1}, Case{"--level 20", 20, 2}}) {
        SCOPED_TRACE(c.args);
        TempStore tmp;
        engine::test_seam::closeStoreWithoutFlush();  // the host writes the record, this process reads it after
        const std::string command = std::string(DESKTOP_HOST) + " --headless --frames 3 --data-dir " + tmp.dir() + " " +
                                    c.args + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        tmp.restart();
        EXPECT_EQ(TempStore::get("firstgame"), 1);
        EXPECT_EQ(TempStore::get("musicopen"), 1);
        EXPECT_EQ(TempStore::get("soundopen"), 1);
        EXPECT_EQ(TempStore::get("level", -1), c.level);
        EXPECT_EQ(TempStore::get("Mode", -1), c.mode);
        // Skipped for the row without a level; for level 20 the key is "thislevelbeginplay20".
        if (c.level > 0) {
            EXPECT_EQ(TempStore::get("thislevelbeginplay" + std::to_string(c.level)), 1) << "the level ran";
        }
    }
}
