/*
 * Opens a web address in the desktop's browser and tells the caller when that did not work. The
 * installed handler checks for a visible display at each request, then starts the browser: through
 * a launcher process on Unix desktops, through SDL elsewhere. A launcher's result arrives later,
 * from a scheduler task that polls it, so the scheduler has to keep running for a failure to be
 * noticed.
 */
#include <SDL.h>

#include <cstring>
#include <string>

#if defined(__unix__) && !defined(__APPLE__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

#include "engine/backend/sdl/SdlPlatformServices.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace sdl {

namespace {

// The callback may be empty; the log line is written regardless.
void notShownHere(const std::string& url, const PageNotShown& notShown, const char* why) {
    log("openURL: %s: %s", why, url.c_str());
    if (notShown) notShown();
}

#if defined(__unix__) && !defined(__APPLE__) && !defined(__EMSCRIPTEN__)

constexpr float kWatchSeconds = 0.2f;
const int kLaunchers = 0;  // the scheduler's target for every launcher being watched

// The launcher finds the browser itself and may run it to its end, so it is watched, never waited for.
void watch(pid_t pid, const std::string& url, const PageNotShown& notShown) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // The process id keeps several launchers apart under one target; it cannot be reused before
    // waitpid has collected the process.
    const std::string key = "launcher " + std::to_string(pid);
    scheduler->schedule(
        [scheduler, key, pid, url, notShown](float) {
            int status = 0;
            const pid_t done = waitpid(pid, &status, WNOHANG);
            // Zero means still running: look again at the next poll.
            if (done == 0) return;
            scheduler->unschedule(&kLaunchers, key);
            // A failed waitpid leaves status at 0, which would read as success, so done is tested
            // first. Exit code 3 or death by a signal reports failure; exit code 0 stays silent.
            if (done < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
                notShownHere(url, notShown, "no browser could open");
        },
        &kLaunchers, key, kWatchSeconds, false);
}

#endif

}  // namespace

bool hasVisibleDisplay() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    return std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

void launchBrowser(const std::string& url, const PageNotShown& notShown, const char* launcher) {
#if defined(__unix__) && !defined(__APPLE__) && !defined(__EMSCRIPTEN__)
    // What the launcher says when it finds no browser is its own business: one line here says it.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // These opens happen in the child, so the game's own streams stay as they are.
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&quiet, fd, "/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
    // argv needs writable strings, hence the copies. The address is one argument and no shell
    // reads it, so an & in it stays plain text.
    std::string program = launcher;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    // Searches PATH and returns the error number itself instead of setting errno.
    const int failed = posix_spawnp(&pid, launcher, &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (failed != 0) {
        notShownHere(url, notShown, "no browser launcher to open");
        return;
    }
    watch(pid, url, notShown);
#else
    (void)launcher;
    if (SDL_OpenURL(url.c_str()) != 0) notShownHere(url, notShown, SDL_GetError());
#endif
}

void installNativeOpenUrl() {
    setOpenUrlHandler([](const std::string& url, const PageNotShown& notShown) {
        if (!hasVisibleDisplay()) {
            notShownHere(url, notShown, "no display to show");
            return;
        }
        launchBrowser(url, notShown);
    });
}

}  // namespace sdl
}  // namespace engine
