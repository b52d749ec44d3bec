#pragma once

// The hi-hat panels of the analog tracks: closed and open, classic and
// metallic, and the basic hi-hat with its oscillator reset switch. Their Tune
// is a bipolar knob like the others, not a high-resolution one.

#include "editor/widgets/LabeledOnOffButton.h"
#include "models/pembrak/editor/machines/MachinePanel.h"

namespace linqora::pembrak
{
constexpr int kClosedHihatClassicType = 22;
constexpr int kOpenHihatClassicType = 23;
constexpr int kClosedHihatMetallicType = 26;
constexpr int kOpenHihatMetallicType = 27;
constexpr int kHihatBasicType = 31;

class ClosedHihatClassicPanel final : public MachinePanel
{
public:
    ClosedHihatClassicPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);
};

class ClosedHihatMetallicPanel final : public MachinePanel
{
public:
    ClosedHihatMetallicPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);
};

class OpenHihatClassicPanel final : public MachinePanel
{
public:
    OpenHihatClassicPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);
};

class OpenHihatMetallicPanel final : public MachinePanel
{
public:
    OpenHihatMetallicPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);
};

// Osc Reset on (256): the oscillators restart at each trigger; off (0): they
// run freely. Any unit value of 256 or more shows it on.
class HihatBasicPanel final : public MachinePanel, public juce::Button::Listener
{
public:
    HihatBasicPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);
    ~HihatBasicPanel() override;

    void buttonClicked(juce::Button* button) override;

    widgets::LabeledOnOffButton oscReset;

private:
    void placeCustom(size_t column, juce::Rectangle<int> box) override;
    void refreshCustom(const juce::Identifier& id, int value) override;
    std::vector<juce::Component*> customComponents(size_t column) override;
};
} // namespace linqora::pembrak
