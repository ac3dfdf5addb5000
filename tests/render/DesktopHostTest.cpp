// Runs the desktop program the way a user does and checks what it says and leaves behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/resources/ImageIO.h"

namespace {

struct HostRun {
    int status = -1;
    std::string out, err;
};

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class DesktopHost : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "radish-host-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // env: prefix such as "env -u DISPLAY"; the program is stopped after 60 s so a hang fails.
    HostRun run(const std::string& env, const std::string& args) {
        std::string cmd = env + " timeout 60 " + RADISH_DESKTOP_BINARY + " --data-dir " + dir_ + " " + args + " >" +
                          dir_ + "/out 2>" + dir_ + "/err";
        int raw = std::system(cmd.c_str());
        HostRun r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = slurp(dir_ + "/out");
        r.err = slurp(dir_ + "/err");
        return r;
    }

    std::string dir_;
};

const char* kNoDisplayEnv = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";

TEST_F(DesktopHost, WithoutADisplayItSaysSoInOneLineAndFails) {
    for (const std::string& env : {std::string(kNoDisplayEnv), std::string(kNoDisplayEnv) + " SDL_VIDEODRIVER=x11"}) {
        SCOPED_TRACE(env);
        HostRun r = run(env, "--frames 2");
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.status, 124) << "timed out";
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    }
}

// The screenshot holds the game's picture as the window shows it: the whole window when its shape is the picture's,
// the portrait picture between the bars of a landscape one.
TEST_F(DesktopHost, HeadlessRunWritesAScreenshotOfThePictureInTheWindow) {
    struct Case {
        const char* size;
        int w, h;
    };
    for (const Case& c : {Case{"360x640", 360, 640}, Case{"1280x720", 405, 720}, Case{"600x1280", 600, 1280}}) {
        SCOPED_TRACE(c.size);
        std::string shot = dir_ + "/shot.png";
        HostRun r = run(kNoDisplayEnv, std::string("--headless --size ") + c.size + " --frames 3 --screenshot " + shot);
        ASSERT_EQ(r.status, 0) << r.err;
        engine::Image image;
        std::string error;
        ASSERT_TRUE(engine::loadImageFile(shot, image, error)) << error;
        EXPECT_EQ(image.width, c.w);
        EXPECT_EQ(image.height, c.h);
        bool varied = false;
        for (size_t i = 4; i < image.rgba.size() && !varied; i += 4) varied = image.rgba[i] != image.rgba[0];
        EXPECT_TRUE(varied) << "the frame shows something";
    }
}

// Mean difference of two pictures of one size, per colour channel (0-255).
double meanDifference(const engine::Image& a, const engine::Image& b) {
    double sum = 0.0;
    for (size_t i = 0; i < a.rgba.size(); ++i) sum += std::abs(static_cast<int>(a.rgba[i]) - b.rgba[i]);
    return a.rgba.empty() ? 0.0 : sum / static_cast<double>(a.rgba.size());
}

// A real window on an X server, when one can be started (xvfb-run is optional): the renderer picked for the
// machine, and each renderer kind named, show the same picture.
TEST_F(DesktopHost, OpensAWindowOnAnXServerWithEitherRenderer) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run not installed";
    engine::Image first;
    for (const char* renderer : {"", "SDL_RENDER_DRIVER=software", "SDL_RENDER_DRIVER=opengl"}) {
        SCOPED_TRACE(renderer);
        std::string shot = dir_ + "/window.png";
        // X11, GL and D-Bus keep allocations until exit; in sanitizer builds those are not ours to report.
        HostRun r = run(std::string("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER ") + renderer +
                            " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 800x600x24'",
                        "--frames 5 --screenshot " + shot);
        ASSERT_EQ(r.status, 0) << r.err;
        engine::Image image;
        std::string error;
        ASSERT_TRUE(engine::loadImageFile(shot, image, error)) << error;
        EXPECT_LT(image.height, 600) << "scaled down to fit the screen";
        EXPECT_NEAR(static_cast<double>(image.width) / image.height, 720.0 / 1280.0, 0.01);
        if (first.rgba.empty()) {
            first = image;
            continue;
        }
        ASSERT_EQ(image.width, first.width);
        ASSERT_EQ(image.height, first.height);
        EXPECT_LT(meanDifference(image, first), 4.0) << "the same picture";
    }
}

// One copy of the game writes a record: a second one on the same record says so and leaves it alone.
TEST_F(DesktopHost, SecondCopyOnTheSameRecordSaysSoAndExits) {
    int first = ::open((dir_ + "/RadishIsles.sqlite.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(first, 0);
    ASSERT_EQ(::flock(first, LOCK_EX | LOCK_NB), 0);
    HostRun r = run(kNoDisplayEnv, "--headless --frames 3");
    ::close(first);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("another copy"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/RadishIsles.sqlite")) << "nothing written";

    EXPECT_EQ(run(kNoDisplayEnv, "--headless --frames 3").status, 0) << "alone, it runs";
}

TEST_F(DesktopHost, BadOptionExitsWithUsage) {
    HostRun r = run("", "--frames 1 --no-such-option");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--no-such-option"), std::string::npos);
    EXPECT_NE(r.err.find("usage:"), std::string::npos);

    HostRun help = run("", "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--screenshot"), std::string::npos);
}

}  // namespace
