#pragma once
// How many fixed steps the desktop loop runs per wake-up. While the picture stays the same and nothing comes in,
// waking 60 times a second costs more than the frames themselves: after a second of stillness the loop runs a few
// steps back to back and sleeps for as long as they take, drawing only the last. A new picture or any event brings
// back one step per wake at once.

class StillPacing {
public:
    /// Unchanged frames in a row after which the loop naps.
    static constexpr int kStillFramesBeforeNap = 60;
    /// Steps per wake-up while napping (a still screen answers within this many frames).
    static constexpr int kStepsPerNap = 4;

    /// Steps to run before the next sleep.
    [[nodiscard]] int stepsPerWake() const { return stillFrames_ >= kStillFramesBeforeNap ? kStepsPerNap : 1; }
    /// After a wake-up's steps: whether they showed a new picture, whether any event arrived, how many steps ran.
    void afterWake(bool newPicture, bool eventArrived, int steps);

private:
    int stillFrames_ = 0;
};
