#pragma once

// Moves one value from a start to a target like a damped mass on a spring,
// one step per timer tick (a step is one time unit, whatever the tick's real
// length), and reports every position. Message thread only.

#include "foundation/HookableTimer.h"

#include <functional>
#include <memory>

namespace linqora::controlpanel
{
class Mass
{
public:
    explicit Mass(float m) : mass(m) {}
    virtual ~Mass() = default;
    virtual float getMass() const { return mass; }
    virtual float getAcceleration(float force) const { return force / mass; }

private:
    float mass;
};

class Spring
{
public:
    Spring(float k, float c) : stiffness(k), damping(c) {}
    virtual ~Spring() = default;
    virtual float getForce(float displacement, float velocity) const
    {
        return -stiffness * displacement - damping * velocity;
    }

private:
    float stiffness;
    float damping;
};

class SpringMassAnimator
{
public:
    static constexpr int kStepMs = 33;

    explicit SpringMassAnimator(foundation::TimerHooks timerHooks = {});
    virtual ~SpringMassAnimator();

    // A movement still running is finished first (its completion runs).
    void start(float from, float to, std::unique_ptr<Mass> mass, std::unique_ptr<Spring> spring,
               std::function<void(float)> onStep, std::function<void()> onComplete);
    // Jumps to the target, reports it and completes.
    void finish();

    bool isMoving() const { return moving; }
    float getPosition() const { return position; }
    float getTarget() const { return target; }

    // One step; the timer calls it.
    void timerCallback();

private:
    std::function<void(float)> stepCallback;
    std::function<void()> completionCallback;
    float position = 0.0f;
    float target = 0.0f;
    float velocity = 0.0f;
    std::unique_ptr<Mass> mass;
    std::unique_ptr<Spring> spring;
    bool moving = false;
    foundation::HookableTimer timer;
};
} // namespace linqora::controlpanel
