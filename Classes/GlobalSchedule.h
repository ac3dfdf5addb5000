// The daily play-time limiter. Once started it ticks once a second for the rest of the process,
// whatever scene shows: it counts today's seconds for guests and minors and, past their allowance
// or outside 08:00-21:59 local time, shows a notice whose only button closes the game. Adults are
// never counted. It is a node that is never added to a scene.
#pragma once

#include "engine/Engine.h"

class PopupLayer;

class GlobalSchedule : public engine::Node {
public:
    /// The running limiter, or null.
    static GlobalSchedule* m_pSchedule;

    /// Starts the limiter (callers pass 1 and 0; it ticks every second whatever they pass). A
    /// second start is a programming error: it shows the "Assert error" box and the running
    /// limiter goes on alone.
    static void start(float interval, float delay);
    /// Ends the running limiter; with none running it shows the "Assert error" box.
    static void stop();

    /// The per-second tick: counts and enforces today's allowance.
    void globalUpdate();
    /// Shows the notice in the scene on screen, unless it is already up there.
    void showUnPlayPop();
    /// The notice's button: closes the game.
    void popButton(engine::Node* button);

    /// Whether the notice has been shown (and the game not yet closed).
    [[nodiscard]] bool isNoticeShown() const { return noticeShown_; }
    /// The notice last shown, or null.
    [[nodiscard]] PopupLayer* notice() const { return notice_.get(); }

    /// Schedules the tick every second.
    void onEnter() override;

private:
    GlobalSchedule(float interval, float delay);
    ~GlobalSchedule() override;

    [[nodiscard]] bool noticeOnScreen() const;
    void countSecond(int level);
    void enforceHours();
    void dropNotice();

    bool noticeShown_ = false;
    engine::RefPtr<PopupLayer> notice_;
};
