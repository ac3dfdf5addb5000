// The cover shown at launch: a full-window picture that stays four seconds and fades out in one,
// then leads a registered player to the main menu with the play-time limiter started, and anyone
// else to the registration screens. Taps on it do nothing.
#pragma once

#include "engine/Engine.h"

class TipLayer : public engine::Layer {
public:
    static constexpr float kShowTime = 4.0f;
    static constexpr float kFadeTime = 1.0f;

    /// A new scene holding one cover.
    static engine::Scene* scene();
    /// Construct, init, autorelease; null when init fails.
    static TipLayer* create();
    /// The cover picture, stretched to the window, with its wait and fade.
    bool init() override;
    /// The fade has ended: main menu or registration, at once.
    void onFadeFinish();
};
