/*
 * Runs the launch handler a single time and folds host notices into state changes; each flag is
 * set before its handler runs, so a nested call already sees the new state.
 */
#include "engine/platform/Application.h"

namespace engine {
namespace {
Application* g_instance = nullptr;
}

Application::Application() { g_instance = this; }

Application::~Application() {
    // A newer instance may have taken the pointer, and destroying an older one must not clear it.
    if (g_instance == this) g_instance = nullptr;
}

Application* Application::getInstance() { return g_instance; }

int Application::run() {
    if (!launched_) {
        launched_ = true;
        // The result is kept so that a later run() returns the same code without launching again.
        launchOk_ = applicationDidFinishLaunching();
    }
    return launchOk_ ? 0 : 1;
}

void Application::enterBackground() {
    if (background_ || !launched_) return;
    background_ = true;
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!background_) return;
    background_ = false;
    applicationWillEnterForeground();
}

}  // namespace engine
