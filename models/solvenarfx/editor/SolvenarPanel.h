#pragma once

// The drive block: the unit's analog section as one row of its four
// sections (character, multimode filter, equalizer, gate) with thin lines
// between them. It owns no parameter; its hue reaches every section that
// takes one (the filter keeps its own).
//
// Threads: message thread only.

#include "models/solvenarfx/editor/CharacterPanel.h"
#include "models/solvenarfx/editor/EqualizerPanel.h"
#include "models/solvenarfx/editor/FilterPanel.h"
#include "models/solvenarfx/editor/GatePanel.h"

#include "editor/widgets/HasHue.h"

namespace linqora::solvenarfx
{
class SolvenarPanel : public juce::Component, public widgets::HasHue
{
public:
    static constexpr juce::uint32 kSeparatorColour = 0xff646464;
    // Where the lines stand, whatever the width.
    static constexpr int kSeparators[] = {205, 577, 732};

    explicit SolvenarPanel(SolvenarAudioProcessor& processor);

    void paint(juce::Graphics& g) override;
    void resized() override;

    CharacterPanel character;
    EqualizerPanel equalizer;
    FilterPanel filter;
    GatePanel gate;
};
} // namespace linqora::solvenarfx
