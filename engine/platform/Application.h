#pragma once
// The game's application object: the host creates one, launches it and tells it when the
// window goes to the background or comes back.

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();  // the most recently constructed live instance, or null

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Launches once: 0 when applicationDidFinishLaunching succeeded, 1 otherwise. The frame loop
    // itself belongs to the host, which calls Director::stepFrame.
    int run();
    bool isLaunched() const { return launched_; }

    // Host notices; repeated notices of the same state (minimise and focus loss together) are
    // folded into one call of the handler.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return background_; }

private:
    bool launched_ = false;
    bool launchOk_ = false;
    bool background_ = false;
};

}  // namespace engine
