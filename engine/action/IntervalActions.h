#pragma once
// Timed actions on one property of the target: position, scale, rotation, opacity, colour,
// visibility. "To" actions read the start value when they start; "By" actions add to it.

#include "engine/core/Geometry.h"
#include "engine/core/Types.h"
#include "engine/scene/Action.h"

namespace engine {

/// Waits.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float d);
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float d, Vec2 to);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 start_;
    Vec2 delta_;
    Vec2 to_;
};

class MoveBy : public MoveTo {
public:
    static MoveBy* create(float d, Vec2 by);
    void startWithTarget(Node* target) override;

private:
    Vec2 by_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float d, float s);
    static ScaleTo* create(float d, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float startX_ = 1.0f, startY_ = 1.0f;
    float endX_ = 1.0f, endY_ = 1.0f;
    float argX_ = 1.0f, argY_ = 1.0f;
};

/// Multiplies the scale the target has when it starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float d, float s);
    static ScaleBy* create(float d, float sx, float sy);
    void startWithTarget(Node* target) override;
};

/// Turns to an angle the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float d, float deg);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float to_ = 0.0f;
    float start_ = 0.0f;
    float diff_ = 0.0f;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float d, float deg);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float by_ = 0.0f;
    float start_ = 0.0f;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float d, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t from_ = 255;
    uint8_t to_ = 255;
};

/// Opacity 0 -> 255.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float d);
    void startWithTarget(Node* target) override;
};

/// Opacity 255 -> 0.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float d);
    void startWithTarget(Node* target) override;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float d, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B from_;
    Color3B to_;
};

/// Toggles visibility times times; the visibility the target had comes back at the end.
class Blink : public ActionInterval {
public:
    static Blink* create(float d, unsigned times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    unsigned times_ = 1;
    bool originalVisible_ = true;
};

}  // namespace engine
