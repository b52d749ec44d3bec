#pragma once

// The preset editor's "MODULATION" tab: the envelope follower in a panel of
// its own and, beside it, the modulators: the three LFO pages and the
// control inputs' page ("Other"), opening on "LFO 1". Both parts are
// 560 x 280, 576 pixels apart, centred in the tab. Message thread only.

#include "models/solvenarfx/editor/EnvelopeFollowerPanel.h"
#include "models/solvenarfx/editor/LFOPanel.h"
#include "models/solvenarfx/editor/ModulationPanel.h"

#include "editor/widgets/StaticPanel.h"

#include <array>

namespace linqora::solvenarfx
{
class ModulationTab : public juce::Component
{
public:
    static constexpr int kPartWidth = 560;
    static constexpr int kPartHeight = 280;
    static constexpr int kPartPitch = 576;
    static constexpr int kHue = 12;
    static constexpr int kLfos = 3;
    // The multiplier's range maximum (0x1700) in entries of 256.
    static constexpr int kHighestMultiplierIndex = 0x1700 >> 8;

    explicit ModulationTab(SolvenarAudioProcessor& processor);
    ~ModulationTab() override;

    EnvelopeFollowerPanel& getFollower();
    LFOPanel& getLfo(int index);
    ModulationPanel& getOther();

    void resized() override;

    vostrel::StaticPanel envelopePanel;
    vostrel::StaticTabSet modulators;

private:
    std::array<LFOPanel*, kLfos> lfos{};
    ModulationPanel* other = nullptr;
};
} // namespace linqora::solvenarfx
