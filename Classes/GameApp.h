// The application object: configures the director, seeds and applies the sound switches, tells the
// services bridge that the game has loaded and shows the first scene; pauses and resumes the game
// when the host goes to the background and comes back.
#pragma once

#include "engine/platform/Application.h"

namespace engine {
class Scene;
}

class GameApp : public engine::Application {
public:
    /// Every launch step, then the first scene; always true.
    bool applicationDidFinishLaunching() override;
    /// Pauses the director, stops its frame loop and pauses the background music.
    void applicationDidEnterBackground() override;
    /// Resumes the director, restarts its frame loop and resumes the background music.
    void applicationWillEnterForeground() override;

    /// Looks every picture and sound up under "hd"; no design resolution, screens scale themselves.
    void solveResolution();

    /// The scene a launch shows first: the cover.
    static engine::Scene* firstScene();

protected:
    /// The launch steps that come before the first scene: director set-up, resource directory,
    /// first-run seeding, sound volumes from the record, the bridge's load notice. Hosts that open
    /// on another scene (a level started from the command line) run these and then their own scene.
    void prepareLaunch();
};
