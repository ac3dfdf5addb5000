#pragma once
// How many fixed steps the desktop loop runs per wake-up. While the picture stays the same and nothing comes in,
// waking 60 times a second costs more than the frames themselves: after a second of stillness the loop runs a few
// steps back to back and sleeps for as long as they take, drawing only the last; after two seconds, a quarter of a
// second's worth (the game's still screens wait for input, which ends a nap at once). A napping loop sleeps until
// its time is up or an event comes in; a new picture or any event brings back one step per wake at once.

class StillPacing {
public:
    /// Unchanged frames in a row after which the loop naps.
    static constexpr int kStillFramesBeforeNap = 60;
    /// Steps per wake-up while napping (a change timed on a still screen shows within this many frames).
    static constexpr int kStepsPerNap = 4;
    /// Unchanged frames in a row after which the naps grow longer.
    static constexpr int kStillFramesBeforeDeepNap = 120;
    static constexpr int kStepsPerDeepNap = 15;

    /// Steps to run before the next sleep.
    [[nodiscard]] int stepsPerWake() const {
        if (stillFrames_ >= kStillFramesBeforeDeepNap) return kStepsPerDeepNap;
        return stillFrames_ >= kStillFramesBeforeNap ? kStepsPerNap : 1;
    }
    /// Whether the coming sleep is a nap, which an event ends early.
    [[nodiscard]] bool napping() const { return stepsPerWake() > 1; }
    /// After a wake-up's steps: whether they showed a new picture, whether any event arrived, how many steps ran.
    void afterWake(bool newPicture, bool eventArrived, int steps);

private:
    int stillFrames_ = 0;
};
