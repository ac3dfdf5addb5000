/*
 * Plays small generated sound files through the AudioEngine singleton on SDL's dummy driver, then
 * reads volumes, playing state, cached decodes and output peaks back from the SDL backend. The
 * fixture writes the files, points the engine's path resolver at them and opens the device; its
 * teardown destroys the singleton, so each test starts with a new engine. Playback runs in real
 * time, so tests poll for an end or sleep past a known interval. The last test works without the
 * fixture, since it needs the device to fail to open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <thread>

#include "SoundFiles.h"
#include "TempDir.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backend/sdl/SdlAudio.h"

using engine::AudioEngine;
using engine::sdl::SdlAudioBackend;

namespace {

// Polls until `cond` holds or `seconds` pass; the dummy driver mixes in real time.
bool eventually(const std::function<bool()>& cond, double seconds) {
    // The steady clock is unaffected by changes to the system time.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (cond()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last look after the deadline: the condition may have come true during the final sleep.
    return cond();
}

// Counts the lines that begin with `prefix`; a match further into a line doesn't count.
int countLines(const std::string& log, const std::string& prefix) {
    int n = 0;
    for (size_t at = 0; at < log.size(); at = log.find('\n', at) + 1) {
        if (log.compare(at, prefix.size(), prefix) == 0) ++n;
        // Needed for a log without a final newline: find would give npos, and npos + 1 wraps to 0,
        // starting the count over without end.
        if (log.find('\n', at) == std::string::npos) break;
    }
    return n;
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be set before the device opens; the 1 replaces a value already in the
        // environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);  // a real device, heard by no one
        writeToneWav(dir_.file("short.wav"), 0.1f);
        writeToneWav(dir_.file("long.wav"), 3.0f);
        // This file exists and resolves, so it fails at decoding, while missing.mp3 fails at the
        // lookup.
        writeBytes(dir_.file("garbage.mp3"), std::string(3000, '\x5a'));
        // An empty path is the resolver's answer for a file that can't be found. The lambda holds
        // `this`, so the engine must not outlive the fixture; TearDown sees to that.
        audio()->setPathResolver(
            [this](const std::string& f) { return f == "missing.mp3" ? std::string() : dir_.file(f); });
        ASSERT_TRUE(audio()->openDevice()) << "dummy audio driver should open";
        // The cast holds only because the open succeeded: after a failed one the engine has its
        // silent backend instead.
        device_ = static_cast<SdlAudioBackend*>(audio()->backend());
        ASSERT_STREQ(device_->name(), "sdl_mixer");
    }
    void TearDown() override { AudioEngine::destroyInstance(); }
    static AudioEngine* audio() { return AudioEngine::getInstance(); }

    TempDir dir_;
    // Owned by the engine, so it is not to be used after TearDown.
    SdlAudioBackend* device_ = nullptr;
};

TEST_F(SdlAudioTest, VolumeChangesReachMusicAndEffectsAlreadyPlaying) {
    audio()->playBackgroundMusic("long.wav");
    // Looped, so the effect can't run out while its volume is being checked.
    const unsigned fx = audio()->playEffect("long.wav", true);
    ASSERT_TRUE(audio()->isBackgroundMusicPlaying());
    ASSERT_TRUE(audio()->isEffectPlaying(fx));
    // The game's full volume is the mixer's level under its headroom gains.
    const int fullMusic = std::lround(128 * engine::kMusicMixGain);
    // 128 is SDL_mixer's full volume; the gain is applied before rounding to a whole step.
    const int fullEffects = std::lround(128 * engine::kEffectsMixGain);
    EXPECT_LT(fullMusic, 128);
    EXPECT_LT(fullEffects, 128);
    EXPECT_EQ(device_->mixerMusicVolume(), fullMusic);
    EXPECT_EQ(device_->mixerEffectVolume(fx), fullEffects);

    audio()->setBackgroundMusicVolume(0.5f);
    audio()->setEffectsVolume(0.0f);
    // Half of 128 is 64, and it is scaled before rounding; halving the rounded full level could
    // land one step off.
    EXPECT_EQ(device_->mixerMusicVolume(), std::lround(64 * engine::kMusicMixGain));
    EXPECT_EQ(device_->mixerEffectVolume(fx), 0);
    EXPECT_EQ(audio()->getEffectsVolume(), 0.0f);
    EXPECT_TRUE(audio()->isEffectPlaying(fx)) << "sound off must not stop playback";

    audio()->setBackgroundMusicVolume(0.0f);
    audio()->setEffectsVolume(1.0f);
    EXPECT_EQ(device_->mixerMusicVolume(), 0);
    EXPECT_EQ(device_->mixerEffectVolume(fx), fullEffects);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());

    // Music started while muted stays muted.
    audio()->playBackgroundMusic("short.wav");
    // The new track has to take up the stored volume of 0 when it starts.
    EXPECT_EQ(device_->mixerMusicVolume(), 0);
}

// Loud effects over loud music sum past full scale in the mixer; what reaches the device stays under the
// limiter's ceiling. The slow tones line up whatever the few milliseconds between their starts.
TEST_F(SdlAudioTest, TheMixedSumNeverReachesTheDevicePastTheCeiling) {
    // At 2 Hz a cycle lasts 500 ms, so starts 5 ms apart are only a hundredth of a cycle out of
    // step and the peaks still add up.
    constexpr double kSlowHz = 2.0, kLoud = 30000.0;
    // Five separate names, because repeated starts of one effect file within kRestartMs would be
    // heard as one.
    for (const char* name : {"m.wav", "a.wav", "b.wav", "c.wav", "d.wav"})
        writeToneWav(dir_.file(name), 1.0f, 22050, kSlowHz, kLoud);
    // The result is dropped: the peaks that matter are those taken after the tones have played.
    device_->takeOutputPeaks();
    audio()->playBackgroundMusic("m.wav", false);
    for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav"}) audio()->playEffect(name);
    // All five tones are equally long and start together, so the effects are past their loudest
    // points when the music ends.
    ASSERT_TRUE(eventually([] { return !audio()->isBackgroundMusicPlaying(); }, 5.0));
    const SdlAudioBackend::OutputPeaks peaks = device_->takeOutputPeaks();
    // Guards the test itself: if the sum stayed low, the ceiling check below would prove nothing.
    EXPECT_GT(peaks.summed, 1.5f) << "the case should be loud enough to clip without the limiter";
    EXPECT_LE(peaks.sent, engine::MixLimiter::kCeiling);
    EXPECT_GT(peaks.sent, engine::MixLimiter::kCeiling * 0.9f) << "turned down far more than needed";
}

TEST_F(SdlAudioTest, MusicLoopsOnlyWhenAskedAndPauses) {
    audio()->playBackgroundMusic("short.wav", false);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    // Polled with room to spare, as the 0.1 s file ends in real time.
    EXPECT_TRUE(eventually([] { return !audio()->isBackgroundMusicPlaying(); }, 3.0)) << "one-shot music never ended";

    audio()->playBackgroundMusic("short.wav", true);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // five times its length
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->pauseBackgroundMusic();
    // Paused music counts as not playing, just as stopped music does.
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    audio()->resumeBackgroundMusic();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->stopBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST_F(SdlAudioTest, EffectIdsStopTheirOwnChannelAndDecodesAreCached) {
    audio()->preloadEffect("long.wav");
    audio()->preloadEffect("long.wav");
    // The second preload finds the first one's decode and adds none.
    EXPECT_EQ(device_->cachedEffectCount(), 1u);
    const unsigned a = audio()->playEffect("long.wav", true);
    // Past the restart window, with 20 ms to spare; sooner, the second start of the same file
    // would not be heard.
    std::this_thread::sleep_for(std::chrono::milliseconds(SdlAudioBackend::kRestartMs + 20));
    const unsigned b = audio()->playEffect("long.wav", true);
    const unsigned once = audio()->playEffect("short.wav");
    // Playing short.wav without a preload caches it too, and both long.wav starts share one
    // decode.
    EXPECT_EQ(device_->cachedEffectCount(), 2u);
    ASSERT_TRUE(a && b && once);
    EXPECT_NE(a, b);

    audio()->stopEffect(a);
    EXPECT_FALSE(audio()->isEffectPlaying(a));
    EXPECT_TRUE(audio()->isEffectPlaying(b));
    // The unlooped effect ends by itself, and its id then reads as not playing.
    EXPECT_TRUE(eventually([&] { return !audio()->isEffectPlaying(once); }, 3.0));

    // A later effect reusing a's channel is not stopped through a's old id.
    const unsigned c = audio()->playEffect("long.wav", true);
    audio()->stopEffect(a);
    EXPECT_TRUE(audio()->isEffectPlaying(c));

    audio()->stopAllEffects();
    EXPECT_FALSE(audio()->isEffectPlaying(b));
    EXPECT_FALSE(audio()->isEffectPlaying(c));
}

// A row of pieces landing in one frame starts the same knock many times: one copy is heard, not a
// louder stack of them; a start a moment later is heard again.
TEST_F(SdlAudioTest, AnEffectStartedAgainAtOnceIsHeardOnce) {
    const unsigned first = audio()->playEffect("long.wav");
    const unsigned copy = audio()->playEffect("long.wav");
    const unsigned other = audio()->playEffect("short.wav");
    EXPECT_TRUE(audio()->isEffectPlaying(first));
    // The copy is judged by whether it plays, so the test doesn't depend on which id a dropped
    // start returns.
    EXPECT_FALSE(audio()->isEffectPlaying(copy));
    EXPECT_TRUE(audio()->isEffectPlaying(other)) << "another effect in the same moment is heard";
    std::this_thread::sleep_for(std::chrono::milliseconds(SdlAudioBackend::kRestartMs + 20));
    // The first start of this 3 s file is still sounding here; it is the time since that start
    // that lets a new one through, not its end.
    EXPECT_TRUE(audio()->isEffectPlaying(audio()->playEffect("long.wav")));
}

TEST_F(SdlAudioTest, MissingAndUndecodableFilesLogOnceAndPlayNothing) {
    // Without an MP3 decoder garbage.mp3 would be refused whatever it held, and the test would say
    // nothing about bad data.
    EXPECT_TRUE(SdlAudioBackend::hasMusicDecoder("MP3")) << "the game's sounds are MP3";
    ::testing::internal::CaptureStderr();
    // The second round repeats both faults and must add no log lines.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(audio()->playEffect("missing.mp3"), 0u);
        const unsigned bad = audio()->playEffect("garbage.mp3");
        EXPECT_FALSE(audio()->isEffectPlaying(bad));
    }
    // The same file has already failed as an effect; failing as music is a separate fault with its
    // own line, the third.
    audio()->playBackgroundMusic("garbage.mp3");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    // Decoders may add notes of their own; ours are one line per fault.
    EXPECT_EQ(countLines(log, "AudioEngine: "), 3) << log;  // missing, effect, music
    EXPECT_NE(log.find("missing.mp3"), std::string::npos) << log;
    EXPECT_NE(log.find("garbage.mp3"), std::string::npos) << log;
}

// Not a fixture test: SetUp would put the dummy driver back and assert that the device opens.
TEST(SdlAudioNoDevice, FallsBackToSilenceWithOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioEngine* audio = AudioEngine::getInstance();
    ::testing::internal::CaptureStderr();
    // The failed open returns false but still leaves a backend in place, so the calls below need
    // no null check.
    EXPECT_FALSE(audio->openDevice());
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_STREQ(audio->backend()->name(), "silent");
    audio->setEffectsVolume(0.5f);
    // The engine keeps the volume it was given, even with no device to apply it to.
    EXPECT_EQ(audio->getEffectsVolume(), 0.5f);
    audio->stopAllEffects();
    // No TearDown runs for this test, so it destroys the singleton itself.
    AudioEngine::destroyInstance();
}

}  // namespace
