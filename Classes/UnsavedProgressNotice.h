// Tells the player, once a run, that progress is not being kept: a record that cannot be written, a full
// disk, another program's lock that does not clear. A short line in the popup's panel at the top of the
// screen, gone after a few seconds. Once started it watches the record twice a second for the rest of the
// process, whatever scene shows, and tries a failed flush again, so a lock that clears loses nothing. Like
// the play-time limiter it is a node that is never added to a scene.
#pragma once

#include "engine/Engine.h"

class UnsavedProgressNotice : public engine::Node {
public:
    static constexpr float kCheckSeconds = 0.5f;
    static constexpr float kShownSeconds = 6.0f;
    static constexpr int kLineTag = 0x5afe;  // the line's panel, on the scene it was shown on
    static constexpr const char* kText = N_("进度无法保存：本次的进度不会保留");

    /// Starts the watch (a second start keeps the first).
    static void watch();
    /// The running watch, or null.
    static UnsavedProgressNotice* current();

    /// One look at the record; shows the line the first time progress is not kept.
    void check();
    /// How often the line has been put on a screen (0 or 1).
    [[nodiscard]] int timesShown() const { return timesShown_; }

private:
    UnsavedProgressNotice();
    void show(engine::Scene* scene);

    int timesShown_ = 0;
};
