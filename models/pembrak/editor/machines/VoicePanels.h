#pragma once

// The voice panels of the analog tracks whose controls are the standard ones
// or nearly so: CP Classic, HH Lab (six oscillators of free frequency),
// Noisegen and the empty page of a switched-off track.

#include "editor/components/panels/VoiceColumns.h"
#include "models/pembrak/editor/machines/MachinePanel.h"

#include <vector>

namespace linqora::pembrak
{
constexpr int kHandClapClassicType = 21;
constexpr int kNoiseGenType = 32;
constexpr int kImpulseType = 33;
constexpr int kNoMachineType = 34;
constexpr int kHihatLabType = 43;

class HandClapClassicPanel final : public MachinePanel
{
public:
    HandClapClassicPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);
    ~HandClapClassicPanel() override;
};

// Every control and behaviour of a hi-hat lab; which machine it edits is only
// the identifiers it is given. The list is the machine's own (it must outlive
// the panel); the eight identifiers are copied.
class HihatLabCommonPanel : private editor_components::HihatLabIdentifiers, public MachinePanel
{
public:
    using FrequencyKnob = editor_components::FrequencyKnob;

    HihatLabCommonPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track,
                        const std::vector<juce::Identifier>& parameterIds, juce::Identifier level,
                        juce::Identifier decay, juce::Identifier oscillator1, juce::Identifier oscillator2,
                        juce::Identifier oscillator3, juce::Identifier oscillator4, juce::Identifier oscillator5,
                        juce::Identifier oscillator6);
    ~HihatLabCommonPanel() override;
};

class HihatLabPanel final : public HihatLabCommonPanel
{
public:
    HihatLabPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);
    ~HihatLabPanel() override;
};

class NoiseGenPanel final : public MachinePanel
{
public:
    NoiseGenPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);
    ~NoiseGenPanel() override;
};

// One impulse: its attack, decay, level and polarity, chosen with two
// buttons of the icon font's rising ("4") and falling ("5") impulse.
class ImpulsePanel final : public editor_components::PolarityPanel<MachinePanel>
{
public:
    ImpulsePanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);
    ~ImpulsePanel() override;
};

// A switched-off track's page: the background and nothing else. It watches
// no parameter, runs no timer and lets every click through.
class NoMachinePanel final : public MachinePanel
{
public:
    NoMachinePanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);
    ~NoMachinePanel() override;
};
} // namespace linqora::pembrak
