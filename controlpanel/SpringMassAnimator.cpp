#include "controlpanel/SpringMassAnimator.h"

#include <cmath>

namespace linqora::controlpanel
{
SpringMassAnimator::SpringMassAnimator(foundation::TimerHooks timerHooks)
    : timer(std::move(timerHooks), [this] { timerCallback(); })
{
}

SpringMassAnimator::~SpringMassAnimator()
{
    timer.stop();
}

void SpringMassAnimator::start(float from, float to, std::unique_ptr<Mass> newMass, std::unique_ptr<Spring> newSpring,
                               std::function<void(float)> onStep, std::function<void()> onComplete)
{
    if (moving)
        finish();
    stepCallback = std::move(onStep);
    completionCallback = std::move(onComplete);
    position = from;
    target = to;
    velocity = 0.0f;
    mass = std::move(newMass);
    spring = std::move(newSpring);
    if (stepCallback)
        stepCallback(position);
    moving = true;
    timer.start(kStepMs);
}

void SpringMassAnimator::finish()
{
    timer.stop();
    moving = false;
    position = target;
    if (stepCallback)
        stepCallback(target);
    if (completionCallback)
    {
        // Cleared before the call, so that a callback that starts a new
        // movement keeps that movement's own completion.
        auto done = std::move(completionCallback);
        completionCallback = nullptr;
        done();
    }
}

void SpringMassAnimator::timerCallback()
{
    if (! moving || mass == nullptr || spring == nullptr)
        return;
    const float displacement = position - target;
    const float force = spring->getForce(displacement, velocity);
    velocity += mass->getAcceleration(force);
    position += velocity;
    // The velocity test is signed: a movement towards smaller values ends as
    // soon as it is near its target.
    if (std::abs(displacement) < 0.05f && velocity < 0.001f)
    {
        finish();
        return;
    }
    if (stepCallback)
        stepCallback(position);
}
} // namespace linqora::controlpanel
