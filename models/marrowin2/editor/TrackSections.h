#pragma once

// The Marrowin II's forms of the track page's filter, base/width, amp and FX
// sections: the second-generation sections with this editor's layouts. The
// amp keeps its envelope at full height with pan, volume and the track
// level in the bottom of a column to its right; the FX section fills its
// effects area in the hue's darkest colour, divides its three groups with
// thin lines and keeps the send column apart, unfilled, the sends keeping
// their own background. Message thread only.

#include "models/quillon2/editor/panels/SoundSectionPanels.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace linqora::marrowin2
{
// The filter type's sub-panel in the left half, the envelope in the right.
class FilterPanel : public quillon2::FilterPanel
{
public:
    static constexpr int kHalvesGap = 6;

    using quillon2::FilterPanel::FilterPanel;
    void resized() override;
};

// The band graph over a 48 px strip of base, width and routing.
class BaseWidthFilterPanel : public quillon2::BaseWidthFilterPanel
{
public:
    void resized() override;
};

class AmpPanel : public quillon2::AmpPanel
{
public:
    static constexpr int kColumnWidth = 185;
    static constexpr int kControlsHeight = 100;
    static constexpr int kGap = 8;

    void resized() override;
};

class FxPanel : public quillon2::FxPanel
{
public:
    static constexpr int kSendColumnWidth = 185;
    static constexpr int kGap = 8;
    static constexpr int kGroupGap = 16;
    static constexpr int kLineMargin = 16;
    static constexpr float kLineThickness = 0.5f;

    // The two knobs and the overdrive take the hue's darkest colour; the
    // sends keep theirs.
    void setHue(int newHue) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::Rectangle<int> effectsArea;
    std::array<juce::Rectangle<int>, 3> groups;
};
} // namespace linqora::marrowin2
