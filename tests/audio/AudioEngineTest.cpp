/*
 * Checks what the audio engine passes on to its backend, using a recording backend that notes each
 * request instead of playing it. The fixture writes small sound files, points the resource finder
 * at them and installs the recorder; a test then calls the engine and compares its answers with
 * the recorder's lists. The engine and the finder are shared by the whole process, so each fixture
 * test clears both when it ends. The last test leaves the fixture out, to run the engine with no
 * backend set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "SoundFiles.h"
#include "TempDir.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/resources/ResourceFinder.h"

using engine::AudioEngine;
using engine::RecordingAudioBackend;

namespace {

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Sounds are found the way the game finds them: through ResourceFinder, under "hd".
        std::filesystem::create_directories(dir_.file("hd/sound"));
        // The content is a WAV tone in spite of the .mp3 name; these tests look at requests, not
        // at decoded sound.
        writeToneWav(dir_.file("hd/sound/unlock.mp3"), 0.05f);
        writeToneWav(dir_.file("sound/bgm.mp3"), 0.05f);
        engine::ResourceFinder::getInstance()->setResourceRoot(dir_.path());
        engine::ResourceFinder::getInstance()->setResourceDirectory("hd");
        // The pointer is only borrowed for looking at the records; the fixture does not free it.
        rec_ = RecordingAudioBackend::install();
    }
    // Runs before the members are destroyed, so the engine is gone before the temporary directory
    // object is. Without the reset, the next test would start with this one's paths.
    void TearDown() override {
        AudioEngine::destroyInstance();
        engine::ResourceFinder::getInstance()->reset();
    }
    static AudioEngine* audio() { return AudioEngine::getInstance(); }

    TempDir dir_;
    RecordingAudioBackend* rec_ = nullptr;
};

// Both setters limit the volume to 0..1, and the getter and the backend must agree on the limited
// value: -0.3 gives 0 and 7 gives 1. NaN needs care of its own, since each ordered comparison with
// it is false and a plain range check would let it through. Here it has to become 0.
TEST_F(AudioEngineTest, VolumesAreClampedAndReachBackendAndItsSuccessor) {
    struct Case {
        float in, out;
    };
    const Case cases[] = {{0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {-0.3f, 0.0f}, {7.0f, 1.0f}, {std::nanf(""), 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        audio()->setBackgroundMusicVolume(c.in);
        audio()->setEffectsVolume(c.in);
        EXPECT_EQ(audio()->getBackgroundMusicVolume(), c.out);
        EXPECT_EQ(audio()->getEffectsVolume(), c.out);
        EXPECT_EQ(rec_->musicVolume, c.out);
        EXPECT_EQ(rec_->effectsVolume, c.out);
    }
    audio()->setBackgroundMusicVolume(0.25f);
    audio()->setEffectsVolume(0.0f);
    // An effect at volume zero is still sent to the backend, which records the volume in force at
    // the start of play.
    audio()->playEffect("sound/unlock.mp3");
    audio()->playBackgroundMusic("sound/bgm.mp3");
    EXPECT_EQ(rec_->effectPlays.at(0).volume, 0.0f);
    EXPECT_EQ(rec_->musicPlays.at(0).volume, 0.25f);

    // A replacement backend is told the current volumes at once, without another call to the
    // setters. From here on the test reads only the new recorder.
    RecordingAudioBackend* next = RecordingAudioBackend::install();
    EXPECT_EQ(next->musicVolume, 0.25f);
    EXPECT_EQ(next->effectsVolume, 0.0f);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying()) << "music does not carry over backends";
}

TEST_F(AudioEngineTest, MusicKeepsLoopFlagAndFollowsPauseResumeStop) {
    // No loop argument is given here, and the record below shows that looping is the default.
    audio()->playBackgroundMusic("sound/bgm.mp3");
    audio()->playBackgroundMusic("sound/unlock.mp3", false);
    ASSERT_EQ(rec_->musicPlays.size(), 2u);
    EXPECT_TRUE(rec_->musicPlays[0].loop);
    EXPECT_FALSE(rec_->musicPlays[1].loop);
    // The recorder holds the names as the game asked for them, not the resolved paths.
    EXPECT_EQ(rec_->music, (std::vector<std::string>{"sound/bgm.mp3", "sound/unlock.mp3"}));
    EXPECT_EQ(audio()->currentBackgroundMusic(), "sound/unlock.mp3");

    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->pauseBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    audio()->resumeBackgroundMusic();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->setBackgroundMusicVolume(0.0f);  // sound off keeps the music going
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->stopBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    // After a stop the current name is empty.
    EXPECT_EQ(audio()->currentBackgroundMusic(), "");
}

// handOverTo moves the running state to a new backend, unlike the plain install tested above,
// which drops the music. Music that was started and not stopped is started again on the new device
// with its loop flag.
TEST_F(AudioEngineTest, DeviceOpenedLateTakesOverTheMusicMeantToPlay) {
    struct Case {
        const char* what;
        bool play, loop, pause, stop;
    };
    const Case cases[] = {
        {"looping", true, true, false, false}, {"once", true, false, false, false},
        {"paused", true, true, true, false},   {"stopped", true, true, false, true},
        {"none", false, false, false, false},
    };
    for (const Case& c : cases) {
        // The same engine serves all the cases, so music left from the case before must be stopped
        // first, or "none" would carry it over.
        audio()->stopBackgroundMusic();
        audio()->setBackgroundMusicVolume(0.5f);
        if (c.play) audio()->playBackgroundMusic("sound/unlock.mp3", c.loop);
        if (c.pause) audio()->pauseBackgroundMusic();
        if (c.stop) audio()->stopBackgroundMusic();
        auto device = std::make_unique<RecordingAudioBackend>();
        // Taken before the move, because the unique_ptr is empty once the engine has received the
        // backend.
        RecordingAudioBackend* late = device.get();
        audio()->handOverTo(std::move(device));
        // Paused music counts as carried: the new device gets its play request, but the engine
        // still reports it as not playing.
        const bool carried = c.play && !c.stop;
        ASSERT_EQ(late->musicPlays.size(), carried ? 1u : 0u) << c.what;
        EXPECT_EQ(late->musicVolume, 0.5f) << c.what;
        if (!carried) continue;
        EXPECT_EQ(late->musicPlays[0].file, "sound/unlock.mp3") << c.what;
        EXPECT_EQ(late->musicPlays[0].loop, c.loop) << c.what;
        EXPECT_EQ(audio()->isBackgroundMusicPlaying(), !c.pause) << c.what;
    }
}

TEST_F(AudioEngineTest, EffectsGetDistinctIdsAndMissingFilesGiveZeroAndOneLogLine) {
    const unsigned a = audio()->playEffect("sound/unlock.mp3");
    const unsigned b = audio()->playEffect("sound/unlock.mp3", true);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(audio()->isEffectPlaying(b));
    audio()->stopEffect(b);
    EXPECT_FALSE(audio()->isEffectPlaying(b));

    ::testing::internal::CaptureStderr();
    // Three requests for two missing names give two log lines: none.mp3 is asked for twice and
    // reported once, and nomusic.mp3 adds the other.
    const unsigned missing = audio()->playEffect("sound/none.mp3");
    audio()->playEffect("sound/none.mp3");
    audio()->playBackgroundMusic("sound/nomusic.mp3");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(missing, 0u);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
    EXPECT_NE(log.find("sound/none.mp3"), std::string::npos) << log;
    // The backend hears of a missing file too, marked as not found.
    EXPECT_FALSE(rec_->effectPlays.back().found);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());

    audio()->stopEffect(0);  // the id of a missing file stops nothing
    EXPECT_EQ(rec_->stoppedEffects, std::vector<unsigned>{b});
    // Two effects that were found and two requests for the missing one make four records.
    EXPECT_EQ(rec_->effects.size(), 4u);
}

TEST(AudioEngineSilent, WorksWithoutAnyBackendSet) {
    // Drops any engine left from before, so that the next call builds one with its default
    // backend.
    AudioEngine::destroyInstance();
    AudioEngine* audio = AudioEngine::getInstance();
    EXPECT_STREQ(audio->backend()->name(), "silent");
    // An empty string from the resolver means the file was not found; only a.mp3 resolves.
    audio->setPathResolver([](const std::string& f) { return f == "a.mp3" ? f : std::string(); });
    audio->playBackgroundMusic("a.mp3");
    // Silence still keeps the state: music counts as playing and effects get nonzero ids, so game
    // code need not ask whether a device is there.
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_NE(audio->playEffect("a.mp3"), 0u);
    audio->stopAllEffects();
    AudioEngine::destroyInstance();
}

}  // namespace
