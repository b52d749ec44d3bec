#pragma once

// The voice panels of the analog tracks whose controls are the standard ones
// or nearly so: CP Classic, HH Lab (six oscillators of free frequency),
// Noisegen and the empty page of a switched-off track.

#include "models/pembrak/editor/machines/MachinePanel.h"
#include "models/pembrak/editor/machines/SelectorPanel.h"

#include <array>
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

// The names a hi-hat lab machine gives its parameters. A base of the panel,
// so that they exist before the panel's table points at them.
struct HihatLabIdentifiers
{
    juce::Identifier levelId;
    juce::Identifier decayId;
    std::array<juce::Identifier, 6> oscillatorIds;
};

// Every control and behaviour of a hi-hat lab; which machine it edits is only
// the identifiers it is given. The list is the machine's own (it must outlive
// the panel); the eight identifiers are copied.
class HihatLabCommonPanel : private HihatLabIdentifiers, public MachinePanel
{
public:
    // An oscillator's frequency: the device value itself, shown halved (the
    // unit counts in half hertz); a typed figure is in shown units.
    class FrequencyKnob final : public widgets::UniHighResKnob
    {
    public:
        explicit FrequencyKnob(const juce::String& name);
        juce::String getTextFromValue(double value) override;
    };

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
class ImpulsePanel final : public SelectorPanel
{
public:
    using PolarityComponent = ButtonRowSelector;
    static constexpr int kSelectorWidth = 70;
    static constexpr int kSelectorHeight = 26;

    ImpulsePanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);
    ~ImpulsePanel() override;

    PolarityComponent& polarity = selector;

private:
    // Centred in its column at a fixed size, wider than a narrow column.
    void placeCustom(size_t column, juce::Rectangle<int> box) override;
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
