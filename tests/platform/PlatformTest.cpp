/*
 * Exercises the engine's platform services: a clock that can be pinned, the application object's
 * launch and pause notices, and the handlers behind openURL and messageBox. Fixed time, handlers
 * and the application instance outlive a single call, so the tests clear them or let a scope end
 * before they finish. Fallback paths are judged by captured stderr, where the number of log lines
 * matters as much as their text. Work that finishes later, such as a launched browser, is observed
 * by stepping the Director.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/sdl/SdlPlatformServices.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Director.h"
#include "engine/testing/EngineReset.h"

namespace {

// Swaps TZ for the length of a scope. An unset TZ and an empty one mean different things to the C
// library, so hadOld_ is kept beside the text and the destructor unsets the variable when there
// was none.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        const char* old = std::getenv("TZ");
        hadOld_ = old != nullptr;
        // Copied before setenv, which may invalidate the pointer getenv returned.
        if (old) old_ = old;
        setenv("TZ", tz, 1);
        // Makes the C library reread TZ; changing the variable alone need not affect later
        // local-time conversions.
        tzset();
    }
    ~ScopedTimeZone() {
        if (hadOld_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool hadOld_ = false;
    std::string old_;
};

TEST(Clock, FixedTimeDrivesNowAndLocalTimeUntilCleared) {
    // POSIX offsets are what is added to local time to reach UTC, so -8 lies eight hours east:
    // 13:59:30 UTC reads as 21:59:30.
    ScopedTimeZone tz("CST-8");  // POSIX form: needs no zone database
    // 2024-03-01 21:59:30 in UTC+8.
    const std::time_t t = 1709301570;
    engine::clock::setFixedTime(t);
    EXPECT_TRUE(engine::clock::isTimeFixed());
    EXPECT_EQ(engine::clock::now(), t);
    std::tm lt = engine::clock::localTime();
    // tm_year counts from 1900 and tm_mon from 0, so the raw fields here are 124 and 2.
    EXPECT_EQ(lt.tm_year + 1900, 2024);
    EXPECT_EQ(lt.tm_mon + 1, 3);
    EXPECT_EQ(lt.tm_mday, 1);
    EXPECT_EQ(lt.tm_hour, 21);
    EXPECT_EQ(lt.tm_min, 59);
    EXPECT_EQ(lt.tm_sec, 30);

    engine::clock::advanceFixedTime(30);  // crosses into 22:00 of the same day
    lt = engine::clock::localTime();
    EXPECT_EQ(lt.tm_hour, 22);
    EXPECT_EQ(lt.tm_min, 0);
    engine::clock::advanceFixedTime(std::time_t{2} * 3600);  // and past midnight
    lt = engine::clock::localTime();
    EXPECT_EQ(lt.tm_mday, 2);
    EXPECT_EQ(lt.tm_hour, 0);

    engine::clock::clearFixedTime();
    EXPECT_FALSE(engine::clock::isTimeFixed());
    const std::time_t sys = std::time(nullptr);
    // Two seconds of slack, since the system clock may tick between the two reads. The ignored
    // advance below is 1000 seconds, far outside it, so an applied advance would fail.
    EXPECT_LE(std::abs(static_cast<long>(engine::clock::now() - sys)), 2L);
    engine::clock::advanceFixedTime(1000);  // ignored while the real clock runs
    EXPECT_LE(std::abs(static_cast<long>(engine::clock::now() - sys)), 2L);
}

// Writes down the hooks in the order the base class calls them. The launch result is chosen by the
// test, so both outcomes of run() can be driven.
class RecordingApp : public engine::Application {
public:
    explicit RecordingApp(bool launchResult) : launchResult_(launchResult) {}
    bool applicationDidFinishLaunching() override {
        calls.emplace_back("launch");
        return launchResult_;
    }
    void applicationDidEnterBackground() override { calls.emplace_back("background"); }
    void applicationWillEnterForeground() override { calls.emplace_back("foreground"); }
    std::vector<std::string> calls;

private:
    bool launchResult_;
};

TEST(Application, InstanceLaunchesOnceAndFoldsRepeatedLifecycleNotices) {
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    {
        RecordingApp app(true);
        EXPECT_EQ(engine::Application::getInstance(), &app);
        // Must leave no trace at all: had it marked the app as paused, the first enterBackground
        // after launch would be folded away and "background" would be missing from the list.
        app.enterBackground();  // before launch: nothing to pause yet
        EXPECT_EQ(app.run(), 0);
        EXPECT_EQ(app.run(), 0);
        app.enterBackground();
        app.enterBackground();  // minimise and focus loss arrive together
        app.enterForeground();
        app.enterForeground();
        app.enterBackground();
        EXPECT_TRUE(app.isInBackground());
        // Two runs give one "launch", and the five notices after them shrink to three entries, one
        // for each real change of state.
        const std::vector<std::string> expected = {"launch", "background", "foreground", "background"};
        EXPECT_EQ(app.calls, expected);
    }
    EXPECT_EQ(engine::Application::getInstance(), nullptr);

    RecordingApp failing(false);
    // A refused launch becomes exit code 1. The second run repeats that code without calling the
    // launch hook again, hence the single entry.
    EXPECT_EQ(failing.run(), 1);
    EXPECT_EQ(failing.run(), 1);
    EXPECT_EQ(failing.calls.size(), 1u);
}

TEST(OpenUrl, GoesToTheInstalledHandlerElseOnlyLogs) {
    std::vector<std::string> opened;
    // The handler holds a reference to the local vector, so it has to be replaced before the test
    // returns.
    engine::setOpenUrlHandler([&](const std::string& url, const engine::PageNotShown&) { opened.push_back(url); });
    engine::openURL("https://example.org/privacy.html");
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/privacy.html"});

    engine::setOpenUrlHandler(nullptr);
    ::testing::internal::CaptureStderr();
    engine::openURL("https://example.org/terms.html");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "openURL: https://example.org/terms.html\n");

    // Without a visible display the native opener starts no browser: one line, and the page is not shown.
    engine::sdl::installNativeOpenUrl();
    int notShown = 0;
    ::testing::internal::CaptureStderr();
    engine::openURL("https://example.org/terms.html", [&] { ++notShown; });
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("https://example.org/terms.html"), std::string::npos) << log;
    // No frame was stepped since the call, so without a display the callback runs inside openURL
    // itself.
    EXPECT_EQ(notShown, 1);
    EXPECT_FALSE(engine::sdl::hasVisibleDisplay());
    EXPECT_EQ(opened.size(), 1u);
    engine::setOpenUrlHandler(nullptr);
}

// The launcher is watched, not waited for: a missing one or one that ends in failure (what xdg-open does with no
// browser) reports the page as not shown, with one line and none of the launcher's own output; one that
// succeeds reports nothing.
TEST(OpenUrl, ALauncherThatFindsNoBrowserReportsThePageNotShownOnce) {
    struct Case {
        const char* launcher;
        int notShown;
    };
    engine::test_seam::resetEngine();
    // ls complains about the address on its error output and fails, as xdg-open does with no browser.
    for (const Case& c : {Case{"ls", 1}, Case{"true", 0}, Case{"radish-no-such-launcher", 1}}) {
        SCOPED_TRACE(c.launcher);
        int notShown = 0;
        ::testing::internal::CaptureStderr();
        engine::sdl::launchBrowser(
            "file:///nowhere/privacy.html", [&] { ++notShown; }, c.launcher);
        // Frame time is simulated, but the launcher is a real process and needs real time to end.
        // Sleeping 5 ms on every 12th of 600 frames gives it at least 250 ms; "true" uses them all
        // because notShown stays 0.
        for (int frame = 0; frame < 600 && notShown == 0; ++frame) {
            engine::Director::getInstance()->stepFrame(1.0f / 60.0f);
            if (frame % 12 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Half a second of further frames, so that a second report of the same failure would push
        // the count to 2.
        for (int frame = 0; frame < 30; ++frame) engine::Director::getInstance()->stepFrame(1.0f / 60.0f);
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(notShown, c.notShown);
        // One line per failure: if the complaint ls prints itself leaked through, the count would
        // be 2.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), c.notShown) << log;
    }
    engine::test_seam::resetEngine();
}

TEST(MessageBox, NativeBoxOnlyLogsWithoutADisplayAndTestsCanHookIt) {
    engine::sdl::installNativeMessageBox();
    ::testing::internal::CaptureStderr();
    engine::messageBox("Classes/GlobalSchedule function:stop line:90", "Assert error");
    // The log puts the title first, although messageBox takes the text first.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Assert error: Classes/GlobalSchedule function:stop line:90\n");

    std::vector<std::string> shown;
    engine::setMessageBoxHandler(
        [&](const std::string& text, const std::string& title) { shown.push_back(title + "|" + text); });
    engine::messageBox("恭喜你获得锤子", "温馨提示");
    EXPECT_EQ(shown, std::vector<std::string>{"温馨提示|恭喜你获得锤子"});
    // The hook refers to the local vector and must not outlive it.
    engine::setMessageBoxHandler(nullptr);
}

}  // namespace
