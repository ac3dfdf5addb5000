#pragma once
// How many fixed steps the desktop loop runs per wake-up. While the picture stays the same and nothing comes in,
// waking 60 times a second costs more than the frames themselves: after a second of stillness the loop sleeps a few
// frames' time, then runs those steps back to back, drawing only the last; after two seconds, a quarter of a
// second's worth; after five, a whole second's (waking costs more than the steps: a still menu took 0.034 % of a core
// waking four times a second, 0.013 % waking once). The game's still screens wait for input, which ends a nap at once
// (only the steps whose time came are run); a new picture or any event brings back one step per wake at once.

class StillPacing {
public:
    /// Still frames in a row after which a wake-up runs more steps, from the lightest nap to the deepest.
    struct Nap {
        int stillFrames;
        int steps;
    };
    static constexpr Nap kNaps[] = {{60, 4}, {120, 15}, {300, 60}};
    /// Unchanged frames in a row after which the loop naps, and the steps of its first naps.
    static constexpr int kStillFramesBeforeNap = kNaps[0].stillFrames;
    static constexpr int kStepsPerNap = kNaps[0].steps;
    /// The deepest nap: a change timed on a still screen shows within this many frames.
    static constexpr int kStillFramesBeforeDeepNap = kNaps[2].stillFrames;
    static constexpr int kStepsPerDeepNap = kNaps[2].steps;

    /// Steps to run before the next sleep.
    [[nodiscard]] int stepsPerWake() const {
        int steps = 1;
        for (const Nap& nap : kNaps)
            if (stillFrames_ >= nap.stillFrames) steps = nap.steps;
        return steps;
    }
    /// Whether the coming sleep is a nap, which an event ends early.
    [[nodiscard]] bool napping() const { return stepsPerWake() > 1; }
    /// After a wake-up's steps: whether they showed a new picture, whether any event arrived, how many steps ran.
    void afterWake(bool newPicture, bool eventArrived, int steps);

private:
    int stillFrames_ = 0;
};
