#include "models/pembrak/editor/binding/ControlBinders.h"

#include <algorithm>
#include <cmath>

namespace linqora::pembrak
{
const std::function<juce::String(double)> formatPercentOf64 = [](double value) {
    const int position = static_cast<int>(value);
    return juce::String(static_cast<int>(position * 100 * 0.015625));
};

const std::function<juce::String(double)> formatPowerOfTwo = [](double value) {
    const int power = static_cast<int>(value) % 12;
    if (power < 0)
        return juce::String();
    const int number = 1 << power;
    if (power >= 10)
        return juce::String(number).substring(0, 1) + "k";
    return juce::String(number);
};

namespace
{
// The three marks, each about 125 units across with its centre at (62.5, 62.5).
juce::Path makeCross()
{
    // Two bars crossing at right angles, each as long as the mark's diagonal.
    const float bar = 22.0f;
    const float length = 125.0f * juce::MathConstants<float>::sqrt2 - bar;
    juce::Path path;
    for (const float angle : {0.25f, -0.25f})
    {
        juce::Path one;
        one.addRectangle(-length / 2, -bar / 2, length, bar);
        one.applyTransform(juce::AffineTransform::rotation(angle * juce::MathConstants<float>::pi));
        path.addPath(one);
    }
    path.setUsingNonZeroWinding(true);
    path.applyTransform(juce::AffineTransform::translation(62.5f, 62.5f));
    return path;
}

juce::Path makeCircle()
{
    juce::Path path;
    path.addEllipse(0.0f, 0.0f, 125.0f, 125.0f);
    return path;
}

juce::Path makeFork()
{
    // Two upright arms joined by a bar over a short stem.
    const float bar = 20.0f;
    juce::Path path;
    path.addRectangle(0.0f, 0.0f, bar, 80.0f);
    path.addRectangle(125.0f - bar, 0.0f, bar, 80.0f);
    path.addRectangle(0.0f, 70.0f, 125.0f, bar);
    path.addRectangle(62.5f - bar / 2, 80.0f, bar, 45.0f);
    return path;
}
} // namespace

const std::function<juce::Path(double)> multiplierIconPath = [](double value) {
    static const juce::Path cross = makeCross();
    static const juce::Path circle = makeCircle();
    static const juce::Path fork = makeFork();
    const int t = static_cast<int>(value);
    if (t >= -11 && t <= 11)
        return cross;
    if (t >= 12 && t <= 23)
        return circle;
    if (t >= 24 && t <= 35)
        return fork;
    return juce::Path();
};

void layoutInLine(juce::Rectangle<int>& area, const std::array<LineSlot, 8>& slots,
                  std::array<juce::Rectangle<int>, 8>& out)
{
    long long fixedTotal = 0;
    long long weights = 0;
    for (const auto& slot : slots)
    {
        if (slot.kind == LineSlot::fixed)
            fixedTotal += slot.amount;
        else if (slot.kind == LineSlot::proportional)
            weights += slot.amount;
    }
    const long long spare = std::max(0LL, static_cast<long long>(area.getWidth()) - fixedTotal);
    for (size_t i = 0; i < slots.size(); ++i)
    {
        const auto& slot = slots[i];
        long long width = 0;
        if (slot.kind == LineSlot::fixed)
            width = slot.amount;
        else if (slot.kind == LineSlot::proportional)
            width = weights > 0 ? spare * slot.amount / weights : 0;
        else
            continue;
        out[i] = area.removeFromLeft(static_cast<int>(std::clamp(width, 0LL, static_cast<long long>(area.getWidth()))));
    }
}
} // namespace linqora::pembrak
