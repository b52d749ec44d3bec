#pragma once

// What the bass, compressor, delay and reverb panels lay out with: a run of
// pixels that skips and columns take from, each taking no more than is left,
// the value column of a caption, its box and the modulation bar under it, and
// the bar's range.
//
// Threads: message thread.

#include "editor/widgets/TextBoxSliders.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>

namespace linqora::solvenarfx
{
class PixelRun
{
public:
    PixelRun(int start, int length) : position(start), left(std::max(length, 0)) {}

    // Where the taken part starts; `taken` says how long it came out.
    int take(int n, int* taken = nullptr)
    {
        const int got = std::clamp(n, 0, left);
        const int at = position;
        position += got;
        left -= got;
        if (taken != nullptr)
            *taken = got;
        return at;
    }
    void skip(int n) { take(n); }
    int at() const noexcept { return position; }
    int rest() const noexcept { return left; }

private:
    int position;
    int left;
};

// A modulation bar spans the range of the box above it (a minimum above the
// maximum becomes the maximum).
inline void spanBox(widgets::ModulationSlider& bar, const juce::Slider& box)
{
    bar.maximum = box.getMaximum();
    bar.minimum = std::min(box.getMinimum(), bar.maximum);
}

// A caption 16 high, the box up to 16 under it and a 48 x 8 bar centred in
// the next up to 8 pixels, in a row of `rowHeight` at `rowY`.
inline constexpr int kCaptionHeight = 16;
inline constexpr int kBoxHeight = 16;
inline constexpr int kBarWidth = 48;
inline constexpr int kBarHeight = 8;

inline void layOutValueColumn(juce::Component& caption, juce::Component& box, juce::Component* bar, int x, int width,
                              int rowY, int rowHeight)
{
    PixelRun down(rowY, rowHeight);
    int taken = 0;
    const int captionY = down.take(kCaptionHeight, &taken);
    caption.setBounds(x, captionY, std::max(width, 0), taken);
    const int boxY = down.take(kBoxHeight, &taken);
    box.setBounds(x, boxY, std::max(width, 0), taken);
    const int barY = down.take(kBarHeight, &taken);
    if (bar != nullptr)
        bar->setBounds(x + (width - kBarWidth) / 2, barY + (taken - kBarHeight) / 2, kBarWidth, kBarHeight);
}
} // namespace linqora::solvenarfx
